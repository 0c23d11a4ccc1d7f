/*
 * Builds the product record shared by lists, cart and product page from one JSON object. The
 * constructor reads the plain fields itself and passes nested lists to the readers of variations,
 * attributes, images, tabs and downloads. Those readers differ in how they report an empty list:
 * some give an empty vector, others no value at all, so each optional member needs its own check.
 * The constructor is also the first step in reading a server cart line, which then replaces the
 * quantity and may add the chosen variation.
 */
#include "models/ProductsModel.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* related_ids = "related_ids";
constexpr const char* shipping_required = "shipping_required";
constexpr const char* parent_id = "parent_id";
// One key feeds two members: ServerVariation and ProductVariationsModel each walk the same list
// but look for partly different keys in its entries.
constexpr const char* variations = "variations";
constexpr const char* id = "id";
constexpr const char* zephlon_video_post = "zephlon_video_post";
constexpr const char* regular_price = "regular_price";
constexpr const char* total_sales = "total_sales";
// The member is optional, but reading assigns an integer to it, so a product read without this key
// holds 0 rather than no sale price.
constexpr const char* sale_price = "sale_price";
constexpr const char* sku = "sku";
constexpr const char* rating_count = "rating_count";
constexpr const char* managing_stock = "managing_stock";
constexpr const char* title = "title";
constexpr const char* stock_quantity = "stock_quantity";
constexpr const char* backordered = "backordered";
constexpr const char* on_sale = "on_sale";
constexpr const char* status = "status";
constexpr const char* download_limit = "download_limit";
constexpr const char* permalink = "permalink";
constexpr const char* taxable = "taxable";
constexpr const char* purchaseable = "purchaseable";
constexpr const char* description = "description";
constexpr const char* type = "type";
constexpr const char* reviews_allowed = "reviews_allowed";
constexpr const char* catalog_visibility = "catalog_visibility";
constexpr const char* download_expiry = "download_expiry";
constexpr const char* dimensions = "dimensions";
// Read as text and then converted, so "1500" gives 1500 while "12.50" or an empty text gives 0.
// regular_price stays a text, and sale_price is read as an integer directly.
constexpr const char* price = "price";
constexpr const char* product_url = "product_url";
constexpr const char* updated_at = "updated_at";
constexpr const char* shipping_class = "shipping_class";
constexpr const char* attributes = "attributes";
constexpr const char* menu_order = "menu_order";
constexpr const char* special_offer_remaining_time = "special_offer_remaining_time";
constexpr const char* virtual_ = "virtual";
constexpr const char* downloadable = "downloadable";
constexpr const char* downloads = "downloads";
constexpr const char* created_at = "created_at";
constexpr const char* tax_class = "tax_class";
constexpr const char* price_html = "price_html";
constexpr const char* in_stock = "in_stock";
constexpr const char* sold_individually = "sold_individually";
constexpr const char* short_description = "short_description";
constexpr const char* tax_status = "tax_status";
constexpr const char* shipping_taxable = "shipping_taxable";
constexpr const char* average_rating = "average_rating";
constexpr const char* download_type = "download_type";
constexpr const char* button_text = "button_text";
constexpr const char* featured_src = "featured_src";
constexpr const char* visible = "visible";
constexpr const char* purchase_note = "purchase_note";
// The leading underscore is part of the key text on a product; the older variation record reads
// its sale dates without it, so the two files cannot share these constants.
constexpr const char* sale_price_dates_from = "_sale_price_dates_from";
constexpr const char* sale_price_dates_to = "_sale_price_dates_to";
constexpr const char* backorders_allowed = "backorders_allowed";
constexpr const char* images = "images";
constexpr const char* featured = "featured";
constexpr const char* quantity = "quantity";
constexpr const char* custom_tabs = "custom_tabs";

}  // namespace keys

// No element is dropped, so the result has as many numbers as the list has elements, in the same
// order; a value that is no list gives an empty vector.
std::vector<std::int64_t> integersFrom(const kit::JSON& value) {
    std::vector<std::int64_t> numbers;
    for (const auto& element : value.arrayValue()) numbers.push_back(element.intValue());
    return numbers;
}

}  // namespace

// Two initializers depend on other members: downloads tests downloadable, and title_with_varation
// copies title. Members are initialized in the order the class declares them, not the order
// written here, so downloadable and title must stay declared above their dependents.
// title_with_varation starts as the bare title because a server cart line appends to it: "Shirt"
// with the value "Red" becomes "Shirt - Red". deleted, weight, is_creditItem, shipping_class_id
// and variation_id are not read and keep their defaults, so weight stays absent even if the reply
// has one.
ProductsModel::ProductsModel(const kit::JSON& json)
    : related_ids(integersFrom(json[keys::related_ids])),
      shipping_required(json[keys::shipping_required].boolValue()),
      parent_id(json[keys::parent_id].intValue()),
      variations(ServerVariation::listFromJSON(json[keys::variations])),
      variationsOld(ProductVariationsModel::parse(json[keys::variations])),
      id(json[keys::id].intValue()),
      regular_price(json[keys::regular_price].stringValue()),
      total_sales(json[keys::total_sales].intValue()),
      sku(json[keys::sku].stringValue()),
      rating_count(json[keys::rating_count].intValue()),
      managing_stock(json[keys::managing_stock].boolValue()),
      title(json[keys::title].stringValue()),
      backordered(json[keys::backordered].boolValue()),
      on_sale(json[keys::on_sale].boolValue()),
      status(json[keys::status].stringValue()),
      download_limit(json[keys::download_limit].intValue()),
      permalink(json[keys::permalink].stringValue()),
      taxable(json[keys::taxable].boolValue()),
      purchaseable(json[keys::purchaseable].boolValue()),
      description(json[keys::description].stringValue()),
      sale_price(json[keys::sale_price].intValue()),
      type(json[keys::type].stringValue()),
      reviews_allowed(json[keys::reviews_allowed].boolValue()),
      catalog_visibility(json[keys::catalog_visibility].stringValue()),
      download_expiry(json[keys::download_expiry].intValue()),
      dimensions(std::make_shared<ProductDimensions>(json[keys::dimensions])),
      price(StringExt::toInt(json[keys::price].stringValue())),
      product_url(json[keys::product_url].stringValue()),
      updated_at(json[keys::updated_at].stringValue()),
      shipping_class(json[keys::shipping_class].stringValue()),
      attributes(ProductAttributesModel::parse(json[keys::attributes])),
      menu_order(json[keys::menu_order].intValue()),
      virtual_(json[keys::virtual_].boolValue()),
      downloadable(json[keys::downloadable].boolValue()),
      created_at(json[keys::created_at].stringValue()),
      tax_class(json[keys::tax_class].stringValue()),
      price_html(json[keys::price_html].stringValue()),
      in_stock(json[keys::in_stock].boolValue()),
      sold_individually(json[keys::sold_individually].boolValue()),
      short_description(json[keys::short_description].stringValue()),
      tax_status(json[keys::tax_status].stringValue()),
      shipping_taxable(json[keys::shipping_taxable].boolValue()),
      average_rating(json[keys::average_rating].stringValue()),
      download_type(json[keys::download_type].stringValue()),
      button_text(json[keys::button_text].stringValue()),
      _sale_price_dates_from(json[keys::sale_price_dates_from].stringValue()),
      _sale_price_dates_to(json[keys::sale_price_dates_to].stringValue()),
      featured_src(json[keys::featured_src].stringValue()),
      zephlon_video_post(json[keys::zephlon_video_post].stringValue()),
      special_offer_remaining_time(json[keys::special_offer_remaining_time].intValue()),
      visible(json[keys::visible].boolValue()),
      purchase_note(json[keys::purchase_note].stringValue()),
      backorders_allowed(json[keys::backorders_allowed].boolValue()),
      images(ProductImagesModel::arrayFrom(json[keys::images])),
      stock_quantity(json[keys::stock_quantity].intValue()),
      quantity(json[keys::quantity].intValue()),
      featured(json[keys::featured].boolValue()),
      custom_tabs(custom_tabsModel::parse(json[keys::custom_tabs])),
      downloads(downloadable ? downloadsModel::parse(json[keys::downloads]) : std::nullopt),
      title_with_varation(title) {}

// Two calls on the same reply give separate records, so a change made through one result is not
// seen in the other.
std::optional<std::vector<std::shared_ptr<ProductsModel>>> ProductsModel::parse(const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductsModel>> products;
    for (const auto& element : json.arrayValue())
        products.push_back(std::make_shared<ProductsModel>(element));
    // Turning an empty list into no value means that a present result holds at least one product.
    if (products.empty()) return std::nullopt;
    return products;
}

}  // namespace app
