#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductAttributesModel.h"
#include "models/ProductDimensions.h"
#include "models/ProductImagesModel.h"
#include "models/ProductVariationsModel.h"
#include "models/ServerVariation.h"
#include "models/custom_tabsModel.h"
#include "models/downloadsModel.h"
#include "net/JSON.h"

namespace app {

// A product as the shop sends it, and also a cart line: lists, the cart and the product page share one
// record, so a change through one holder (the cart's `quantity`) is seen by all.
//
// A new record and one read from an empty object differ: reading gives every read key its missing-key
// value (false, 0, ""), so the Booleans that start true end false and `regular_price` ends "".
class ProductsModel {
  public:
    std::vector<std::int64_t> related_ids;
    bool shipping_required = true;
    std::int64_t parent_id = 0;
    std::optional<std::vector<ServerVariation>> variations = std::vector<ServerVariation>();
    // The same "variations" list in its older form; absent after reading when no entry has a price.
    std::optional<std::vector<std::shared_ptr<ProductVariationsModel>>> variationsOld =
        std::vector<std::shared_ptr<ProductVariationsModel>>();
    std::int64_t id = 0;
    // The cart's mark on an item the customer removed.
    bool deleted = false;
    std::string regular_price = "0";
    std::optional<std::int64_t> weight;
    std::int64_t total_sales = 0;
    std::string sku;
    std::int64_t rating_count = 0;
    bool managing_stock = false;
    std::string title;
    bool backordered = false;
    bool on_sale = false;
    std::string status;
    std::int64_t download_limit = 0;
    std::string permalink;
    bool taxable = false;
    bool purchaseable = true;
    std::string description;
    std::optional<std::int64_t> sale_price;
    std::string type;
    bool reviews_allowed = true;
    std::string catalog_visibility;
    std::int64_t download_expiry = 0;
    std::shared_ptr<ProductDimensions> dimensions;
    // The selling price as a whole number; only a plain whole-number text converts, anything else is 0.
    std::int64_t price = 0;
    std::string product_url;
    std::string updated_at;
    std::string shipping_class;
    std::optional<std::vector<std::shared_ptr<ProductAttributesModel>>> attributes =
        std::vector<std::shared_ptr<ProductAttributesModel>>();
    std::int64_t menu_order = 0;
    bool virtual_ = false;  // "virtual"
    bool downloadable = false;
    std::string created_at;
    std::string tax_class;
    std::string price_html;
    bool in_stock = true;
    // Set by the catalogue list on the products it shows for wallet credit.
    bool is_creditItem = false;
    bool sold_individually = false;
    std::string short_description;
    std::string tax_status;
    bool shipping_taxable = true;
    std::string average_rating = "0.00";
    std::string download_type;
    std::string button_text;
    std::string _sale_price_dates_from;
    std::string _sale_price_dates_to;
    std::string featured_src;
    std::string zephlon_video_post;
    std::optional<std::int64_t> shipping_class_id;
    std::int64_t special_offer_remaining_time = 0;
    bool visible = true;
    std::string purchase_note;
    bool backorders_allowed = false;
    std::optional<std::vector<std::shared_ptr<ProductImagesModel>>> images;
    std::int64_t stock_quantity = 0;
    // Also the count of this product in the cart.
    std::int64_t quantity = 0;
    bool featured = false;
    std::optional<std::vector<custom_tabsModel>> custom_tabs;
    // Read only for a downloadable product, and absent when the reply lists no file.
    std::optional<std::vector<downloadsModel>> downloads;
    // The title naming the chosen attribute values, which the cart sends.
    std::string title_with_varation;
    // The chosen variation, 0 for none.
    std::int64_t variation_id = 0;

    ProductsModel() = default;
    explicit ProductsModel(const kit::JSON& json);

    // One record per element, whatever its kind; absent for a value that is no list or an empty list.
    // The stored basket reads back through here.
    static std::optional<std::vector<std::shared_ptr<ProductsModel>>> parse(const kit::JSON& json);

    // The server's cart lines: each line's product with the line's quantity and, when the line names
    // attribute values, the one chosen variation with its unit price. Absent for no lines.
    static std::optional<std::vector<std::shared_ptr<ProductsModel>>> parseServerCart(const kit::JSON& json);
};

}  // namespace app
