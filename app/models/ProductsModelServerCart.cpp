#include <limits>

#include "core/StringExt.h"
#include "models/ProductsModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* product = "product";
constexpr const char* quantity = "quantity";
constexpr const char* variation = "variation";
constexpr const char* variation_id = "variation_id";
constexpr const char* line_subtotal = "line_subtotal";
}  // namespace keys

constexpr std::string_view kAttributePrefix = "attribute_";
constexpr std::string_view kTitleSeparator = " - ";

// A line of quantity 0 has no unit price to derive, and INT64_MIN / -1 does not fit: both would be
// undefined behaviour, so they give 0 and the largest value instead.
std::int64_t unitPrice(std::int64_t subtotal, std::int64_t count) {
    if (count == 0) return 0;
    if (count == -1 && subtotal == std::numeric_limits<std::int64_t>::min()) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return subtotal / count;
}

// The one variation a server cart line chose, and the title suffix that names its values.
void applyChosenVariation(ProductsModel& product, const kit::JSON& line) {
    std::vector<ServerVariationAttr> attributes;
    for (const auto& [name, value] : line[keys::variation].dictionaryValue()) {
        ServerVariationAttr attribute;
        attribute.name = StringExt::replace(name, kAttributePrefix, "");
        attribute.value = value.stringValue();
        attributes.push_back(std::move(attribute));
    }
    ServerVariation chosen;
    chosen.variation_id = line[keys::variation_id].intValue();
    chosen.display_price = unitPrice(line[keys::line_subtotal].intValue(), product.quantity);
    product.variation_id = chosen.variation_id;
    for (const auto& attribute : attributes) {
        product.title_with_varation.append(kTitleSeparator).append(attribute.value);
    }
    chosen.attributes_array = std::move(attributes);
    product.variations = std::vector<ServerVariation>{std::move(chosen)};
}

}  // namespace

std::optional<std::vector<std::shared_ptr<ProductsModel>>> ProductsModel::parseServerCart(
    const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductsModel>> products;
    for (const auto& line : json.arrayValue()) {
        auto product = std::make_shared<ProductsModel>(line[keys::product]);
        product->quantity = line[keys::quantity].intValue();
        if (line[keys::variation].exists()) applyChosenVariation(*product, line);
        products.push_back(std::move(product));
    }
    if (products.empty()) return std::nullopt;
    return products;
}

}  // namespace app
