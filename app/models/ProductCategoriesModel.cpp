/*
 * Reads product categories from JSON and keeps the wallet-credit one out of lists. parse builds
 * each record first and then checks its name, so the filter applies only to lists read through
 * parse; a record constructed directly is kept whatever its name.
 */
#include "models/ProductCategoriesModel.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* id = "id";
constexpr const char* name = "name";
constexpr const char* is_enabled = "is_enabled";
constexpr const char* slug = "slug";
constexpr const char* disabled_message = "disabled_message";
constexpr const char* parent = "parent";
constexpr const char* description = "description";
constexpr const char* display = "display";
constexpr const char* image = "image";
constexpr const char* count = "count";
}  // namespace keys

// The comparison is exact, so a category named "credit" stays in the list.
constexpr std::string_view kCreditCategoryName = "Credit";

}  // namespace

ProductCategoriesModel::ProductCategoriesModel(const kit::JSON& json)
    : id(json[keys::id].intValue()),
      name(json[keys::name].stringValue()),
      slug(json[keys::slug].stringValue()),
      disabled_message(json[keys::disabled_message].stringValue()),
      parent(json[keys::parent].intValue()),
      description(json[keys::description].stringValue()),
      display(json[keys::display].stringValue()),
      image(StringExt::urlEncoded(json[keys::image].stringValue()).value_or(std::string())),
      count(json[keys::count].intValue()) {
    // exists() separates a missing key, which means enabled, from a false that was sent;
    // boolValue() alone would give false for both.
    const auto enabled = json[keys::is_enabled];
    is_enabled = enabled.exists() ? enabled.boolValue() : true;
}

std::optional<std::vector<std::shared_ptr<ProductCategoriesModel>>> ProductCategoriesModel::parse(
    const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductCategoriesModel>> categories;
    for (const auto& element : json.arrayValue()) {
        auto category = std::make_shared<ProductCategoriesModel>(element);
        if (category->name != kCreditCategoryName) categories.push_back(std::move(category));
    }
    // A list holding nothing but the "Credit" category ends as absent, the same as an empty one.
    if (categories.empty()) return std::nullopt;
    return categories;
}

}  // namespace app
