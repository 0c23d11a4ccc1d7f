/*
 * Reads variations from the shop's reply and writes a reduced form of them for the cart.
 * listFromJSON builds one record per element through the constructor, while cartDictionary and
 * cartPropertyList write the same four fields, one as JSON and the other as a property list.
 * Reading and writing share the key constants, so a changed key text affects both directions.
 * Fields outside those four are not written and cannot be restored from a cart entry.
 */
#include "models/ServerVariation.h"

namespace app {

namespace {
namespace keys {
constexpr const char* variation_id = "variation_id";
constexpr const char* variation_is_visible = "variation_is_visible";
constexpr const char* variation_is_active = "variation_is_active";
constexpr const char* is_purchasable = "is_purchasable";
constexpr const char* display_price = "display_price";
constexpr const char* display_regular_price = "display_regular_price";
constexpr const char* image_src = "image_src";
constexpr const char* image_link = "image_link";
constexpr const char* image_title = "image_title";
constexpr const char* image_alt = "image_alt";
constexpr const char* image_caption = "image_caption";
constexpr const char* image_srcset = "image_srcset";
constexpr const char* image_sizes = "image_sizes";
constexpr const char* price_html = "price_html";
constexpr const char* availability_html = "availability_html";
constexpr const char* sku = "sku";
constexpr const char* weight = "weight";
// Read as one text here, not as the object that ProductDimensions takes apart.
constexpr const char* dimensions = "dimensions";
constexpr const char* min_qty = "min_qty";
constexpr const char* max_qty = "max_qty";
constexpr const char* downloads = "downloads";
constexpr const char* backorders_allowed = "backorders_allowed";
constexpr const char* is_in_stock = "is_in_stock";
// This key decides whether downloads are read; the similar key downloadable is stored but plays no
// part in that choice.
constexpr const char* is_downloadable = "is_downloadable";
constexpr const char* is_virtual = "is_virtual";
constexpr const char* downloadable = "downloadable";
// Kept as a text although the name suggests a Boolean, so it cannot be tested like the flags
// around it.
constexpr const char* is_sold_individually = "is_sold_individually";
constexpr const char* variation_description = "variation_description";
constexpr const char* attributes_array = "attributes_array";
}  // namespace keys
}  // namespace

// A missing key gives 0, false or an empty text, so an entry without display_price looks the same
// as one priced 0.
ServerVariation::ServerVariation(const kit::JSON& json)
    : variation_id(json[keys::variation_id].intValue()),
      variation_is_visible(json[keys::variation_is_visible].boolValue()),
      variation_is_active(json[keys::variation_is_active].boolValue()),
      is_purchasable(json[keys::is_purchasable].boolValue()),
      display_price(json[keys::display_price].intValue()),
      display_regular_price(json[keys::display_regular_price].intValue()),
      image_src(json[keys::image_src].stringValue()),
      image_link(json[keys::image_link].stringValue()),
      image_title(json[keys::image_title].stringValue()),
      image_alt(json[keys::image_alt].stringValue()),
      image_caption(json[keys::image_caption].stringValue()),
      image_srcset(json[keys::image_srcset].stringValue()),
      image_sizes(json[keys::image_sizes].stringValue()),
      price_html(json[keys::price_html].stringValue()),
      availability_html(json[keys::availability_html].stringValue()),
      sku(json[keys::sku].stringValue()),
      weight(json[keys::weight].stringValue()),
      dimensions(json[keys::dimensions].stringValue()),
      min_qty(json[keys::min_qty].intValue()),
      max_qty(json[keys::max_qty].intValue()),
      backorders_allowed(json[keys::backorders_allowed].boolValue()),
      is_in_stock(json[keys::is_in_stock].boolValue()),
      is_downloadable(json[keys::is_downloadable].boolValue()),
      is_virtual(json[keys::is_virtual].boolValue()),
      downloadable(json[keys::downloadable].boolValue()),
      is_sold_individually(json[keys::is_sold_individually].stringValue()),
      variation_description(json[keys::variation_description].stringValue()),
      attributes_array(ServerVariationAttr::listFromJSON(json[keys::attributes_array])) {
    // The body runs after the initializers, so is_downloadable is already set here. For other
    // variations the list in the reply is ignored and downloads keeps its default.
    if (is_downloadable) downloads = downloadsModel::parse(json[keys::downloads]);
}

kit::JSON ServerVariation::cartDictionary() const {
    std::vector<kit::JSON> attributes;
    // An absent list and an empty one are written alike, as an empty array, so the
    // attributes_array key is present in either case.
    if (attributes_array) {
        attributes.reserve(attributes_array->size());
        for (const auto& attribute : *attributes_array) attributes.push_back(attribute.toDictionary());
    }
    return kit::JSON::object({
        {keys::variation_id, variation_id},
        {keys::display_price, display_price},
        {keys::weight, weight},
        {keys::attributes_array, kit::JSON::array(attributes)},
    });
}

kit::PlistDict ServerVariation::cartPropertyList() const {
    kit::PlistArray attributes;
    if (attributes_array) {
        attributes.reserve(attributes_array->size());
        for (const auto& attribute : *attributes_array) {
            // Name and value are spelled out here, whereas cartDictionary leaves the form of an
            // attribute to toDictionary; a change to that method does not reach this one.
            attributes.emplace_back(kit::PlistDict{{"name", attribute.name}, {"value", attribute.value}});
        }
    }
    return kit::PlistDict{
        {keys::variation_id, variation_id},
        {keys::display_price, display_price},
        {keys::weight, weight},
        {keys::attributes_array, std::move(attributes)},
    };
}

std::vector<ServerVariation> ServerVariation::listFromJSON(const kit::JSON& json) {
    std::vector<ServerVariation> list;
    // A variation is large; grown by doubling, a product's list would keep room for one more it never holds.
    list.reserve(json.count());
    // Elements are added in reply order without a filter, so an entry that
    // ProductVariationsModel::parse drops for its blank price stays here, and indexes into the two
    // lists of one product can differ.
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
