/*
 * Reads the older form of a product's variations into shared records. The list reader drops
 * entries without a price and hands the rest to the constructor, which reads plain fields directly
 * and passes nested values to the dimension, image and attribute readers. Both parse functions
 * report an empty result as absent, so a caller must test for a value before looping.
 */
#include "models/ProductVariationsModel.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* id = "id";
constexpr const char* created_at = "created_at";
constexpr const char* updated_at = "updated_at";
constexpr const char* downloadable = "downloadable";
// The trailing underscore is only in the C++ name, since virtual is a reserved word; the key text
// has none.
constexpr const char* virtual_ = "virtual";
constexpr const char* permalink = "permalink";
constexpr const char* sku = "sku";
constexpr const char* price = "price";
constexpr const char* regular_price = "regular_price";
constexpr const char* sale_price = "sale_price";
constexpr const char* sale_price_dates_from = "sale_price_dates_from";
constexpr const char* sale_price_dates_to = "sale_price_dates_to";
constexpr const char* taxable = "taxable";
constexpr const char* tax_status = "tax_status";
constexpr const char* tax_class = "tax_class";
constexpr const char* managing_stock = "managing_stock";
constexpr const char* stock_quantity = "stock_quantity";
constexpr const char* in_stock = "in_stock";
constexpr const char* backordered = "backordered";
constexpr const char* purchaseable = "purchaseable";
constexpr const char* visible = "visible";
constexpr const char* on_sale = "on_sale";
constexpr const char* weight = "weight";
constexpr const char* dimensions = "dimensions";
constexpr const char* shipping_class = "shipping_class";
constexpr const char* shipping_class_id = "shipping_class_id";
constexpr const char* image = "image";
constexpr const char* attributes = "attributes";
constexpr const char* download_limit = "download_limit";
constexpr const char* download_expiry = "download_expiry";
constexpr const char* name = "name";
constexpr const char* slug = "slug";
constexpr const char* option = "option";
}  // namespace keys
}  // namespace

// All three texts are percent-decoded, so an option sent as Dark%20Blue is held as Dark Blue and
// has to be compared with decoded text.
ProductVariationsModel::VariationAttributesModel::VariationAttributesModel(const kit::JSON& json)
    : name(StringExt::urlDecoded(json[keys::name].stringValue())),
      slug(StringExt::urlDecoded(json[keys::slug].stringValue())),
      option(StringExt::urlDecoded(json[keys::option].stringValue())) {}

// No element is filtered out, so an entry with missing keys still becomes a record with empty
// texts and keeps the result present.
std::optional<std::vector<ProductVariationsModel::VariationAttributesModel>>
ProductVariationsModel::VariationAttributesModel::parse(const kit::JSON& json) {
    std::vector<VariationAttributesModel> attributes;
    for (const auto& element : json.arrayValue()) attributes.emplace_back(element);
    if (attributes.empty()) return std::nullopt;
    return attributes;
}

// After reading, dimensions points to a record even when the reply has none, while a default-built
// variation holds a null pointer there. image is present even with no pictures, because arrayFrom
// returns a plain vector, whereas attributes is absent when its list is empty. Members are
// initialized in the order the class declares them, so keep this list in the same order when
// adding a field.
ProductVariationsModel::ProductVariationsModel(const kit::JSON& json)
    : id(json[keys::id].intValue()),
      created_at(json[keys::created_at].stringValue()),
      updated_at(json[keys::updated_at].stringValue()),
      downloadable(json[keys::downloadable].boolValue()),
      virtual_(json[keys::virtual_].boolValue()),
      permalink(json[keys::permalink].stringValue()),
      sku(json[keys::sku].stringValue()),
      price(json[keys::price].stringValue()),
      regular_price(json[keys::regular_price].stringValue()),
      sale_price(json[keys::sale_price].stringValue()),
      sale_price_dates_from(json[keys::sale_price_dates_from].stringValue()),
      sale_price_dates_to(json[keys::sale_price_dates_to].stringValue()),
      taxable(json[keys::taxable].boolValue()),
      tax_status(json[keys::tax_status].stringValue()),
      tax_class(json[keys::tax_class].stringValue()),
      managing_stock(json[keys::managing_stock].boolValue()),
      stock_quantity(json[keys::stock_quantity].intValue()),
      in_stock(json[keys::in_stock].boolValue()),
      backordered(json[keys::backordered].boolValue()),
      purchaseable(json[keys::purchaseable].boolValue()),
      visible(json[keys::visible].boolValue()),
      on_sale(json[keys::on_sale].boolValue()),
      weight(json[keys::weight].stringValue()),
      dimensions(std::make_shared<ProductDimensions>(json[keys::dimensions])),
      shipping_class(json[keys::shipping_class].stringValue()),
      shipping_class_id(json[keys::shipping_class_id].intValue()),
      image(ProductImagesModel::arrayFrom(json[keys::image])),
      attributes(VariationAttributesModel::parse(json[keys::attributes])),
      downloads(std::vector<std::shared_ptr<ProductDownloadsModel>>()),
      download_limit(json[keys::download_limit].intValue()),
      download_expiry(json[keys::download_expiry].intValue()) {}

std::optional<std::vector<std::shared_ptr<ProductVariationsModel>>> ProductVariationsModel::parse(
    const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductVariationsModel>> variations;
    for (const auto& element : json.arrayValue()) {
        // The price is tested before a record is built. With the prices "100", "" and "250" two
        // records result, so an index into the result need not match the position in the reply.
        if (StringExt::isBlank(element[keys::price].stringValue())) continue;
        variations.push_back(std::make_shared<ProductVariationsModel>(element));
    }
    if (variations.empty()) return std::nullopt;
    return variations;
}

}  // namespace app
