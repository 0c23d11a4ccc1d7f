/*
 * Expands short product records in place into full product objects, and answers price, stock and
 * variation questions about them. complete checks a record, fills defaults, images, attributes and
 * stock, completes the variations from those results and settles the product's own price last. The
 * lookups at the end read keys that complete derives, such as display_price and managing_stock, so
 * it has to run before them. Run it once per record: it writes stock_quantity itself, and a second
 * run would take that as a counted stock.
 */
#include "ProductRecords.h"

#include <algorithm>
#include <limits>

namespace demo_shop::product_records {

namespace {

std::string priceHTML(std::int64_t price) {
    return "<span>" + std::to_string(price) + " تومان</span>";
}

void setDefault(Json& object, const char* key, Json value) {
    // Only a missing key is filled. A key authored as null is present and stays null.
    if (!object.contains(key)) object[key] = std::move(value);
}

Json completeImages(const Json& authored, const std::string& title) {
    Json images = Json::array();
    if (!authored.is_array()) return images;
    for (const Json& image : authored) {
        if (image.is_object()) {
            // An image authored as a full object is kept as written; nothing is added to it.
            images.push_back(image);
            continue;
        }
        const std::string name = image.is_string() ? image.get<std::string>() : std::string("placeholder");
        // The position counts the images already in the list, objects included, so the second
        // entry gets position 1 and id 2.
        const auto position = static_cast<std::int64_t>(images.size());
        images.push_back({{"id", position + 1},
                          {"position", position},
                          {"src", imageAddress(name)},
                          {"title", title},
                          {"alt", title},
                          {"created_at", "2024-01-01 00:00:00"},
                          {"updated_at", "2024-01-01 00:00:00"}});
    }
    return images;
}

// Rewrites the prices as decimal strings from the authored values. Regular 500 with sale 400 gives
// price "400" and on_sale true; a sale price of 0 or less gives "500" and false. The sale_price
// key is left for the caller, which sets it from on_sale afterwards.
void completePrices(Json& object, bool onSale) {
    const std::int64_t regular = integerAt(object, "regular_price");
    const std::int64_t sale = onSale ? integerAt(object, "sale_price") : 0;
    object["regular_price"] = std::to_string(regular);
    object["price"] = std::to_string(sale > 0 ? sale : regular);
    object["on_sale"] = sale > 0;
}

void completeStock(Json& object) {
    // The mere presence of stock_quantity means the stock is counted, so this has to be read
    // before the key is written below.
    const bool counted = object.contains("stock_quantity");
    const std::int64_t stock = integerAt(object, "stock_quantity");
    object["managing_stock"] = counted;
    object["stock_quantity"] = counted ? stock : 0;
    // An authored in_stock wins. Without one, an uncounted product is in stock and a counted one
    // needs more than 0.
    if (!object.contains("in_stock")) object["in_stock"] = !counted || stock > 0;
}

// Attribute options are their own slugs, so the values the cart sends back read the same as the names.
Json completeAttributes(const Json& authored) {
    Json attributes = Json::array();
    if (!authored.is_array()) return attributes;
    for (const Json& attribute : authored) {
        Json complete = attribute;
        // The position follows the order in the file and replaces an authored one, while the other
        // keys are filled only when missing.
        complete["position"] = static_cast<std::int64_t>(attributes.size());
        setDefault(complete, "visible", true);
        setDefault(complete, "variation", true);
        setDefault(complete, "options", Json::array());
        attributes.push_back(std::move(complete));
    }
    return attributes;
}

// Fills one variation from its own record and from the product, and returns an error text or an
// empty string. The product's attributes, images, title and virtual flag are read through a const
// operator[], which requires the keys to exist, so complete must have filled them already.
std::string completeVariation(Json& variation, const Json& product) {
    const std::int64_t id = integerAt(variation, "variation_id");
    if (id <= 0) return "a variation of product " + product["id"].dump() + " has no variation_id";
    // The record holds its choices as an object from attribute slug to value, such as {"color":
    // "red"}. Looping over the product's attributes gives every variation the same order of pairs.
    const Json chosen = memberOrNull(variation, "attributes");
    Json pairs = Json::array();
    Json named = Json::array();
    for (const Json& attribute : product["attributes"]) {
        const std::string slug = textAt(attribute, "slug");
        const std::string value = textAt(chosen, slug);
        pairs.push_back({{"name", slug}, {"value", value}});
        named.push_back({{"name", textAt(attribute, "name")}, {"slug", slug}, {"option", value}});
    }
    // Looks for the authored sale_price, so it must come before that key is overwritten below. The
    // numeric display prices are in turn read from what this call writes.
    completePrices(variation, variation.contains("sale_price"));
    completeStock(variation);
    const std::int64_t price = integerAt(variation, "price");
    const Json& images = product["images"];
    const std::string image = images.empty() ? std::string() : textAt(images[0], "src");
    variation["id"] = id;
    variation["display_price"] = price;
    variation["display_regular_price"] = integerAt(variation, "regular_price");
    // Follows the computed on_sale, so an authored sale price of 0 becomes an empty text.
    variation["sale_price"] = variation["on_sale"] == true ? variation["price"] : Json("");
    variation["is_in_stock"] = variation["in_stock"];
    variation["variation_is_visible"] = true;
    variation["variation_is_active"] = true;
    variation["is_purchasable"] = true;
    variation["is_downloadable"] = false;
    variation["is_virtual"] = product["virtual"];
    variation["downloadable"] = false;
    variation["image_src"] = image;
    variation["image_link"] = image;
    variation["image_title"] = product["title"];
    variation["price_html"] = priceHTML(price);
    variation["availability_html"] = "";
    // Built from the product's sku and the variation id, replacing an authored one: "AB" with id
    // 12 becomes "AB-12".
    variation["sku"] = textAt(product, "sku") + "-" + std::to_string(id);
    variation["min_qty"] = 1;
    // An uncounted stock gives 0 here, so managing_stock has to be read along with it.
    variation["max_qty"] = variation["managing_stock"] == true ? variation["stock_quantity"] : Json(0);
    variation["is_sold_individually"] = "no";
    variation["attributes_array"] = std::move(pairs);
    // The object of choices is replaced by a list of name, slug and option; cart code reads the
    // plainer attributes_array instead.
    variation["attributes"] = std::move(named);
    return std::string();
}

void completeDefaults(Json& product) {
    const bool isVirtual = flagAt(product, "virtual");
    const std::string slug = textAt(product, "slug");
    // Decided from the authored variations, before complete adds an empty list to products that
    // have none.
    setDefault(product, "type", isVariable(product) ? "variable" : "simple");
    setDefault(product, "status", "publish");
    setDefault(product, "catalog_visibility", "visible");
    setDefault(product, "permalink", std::string(kShopPrefix) + "product/" + slug + "/");
    setDefault(product, "product_url", "");
    setDefault(product, "created_at", "2024-01-01 00:00:00");
    // Copies created_at, so that key has to be filled first.
    setDefault(product, "updated_at", product["created_at"]);
    setDefault(product, "short_description", "");
    setDefault(product, "description", "");
    setDefault(product, "sku", "");
    for (const char* key : {"purchaseable", "visible", "reviews_allowed"}) setDefault(product, key, true);
    // Written even when the record has the key, so that virtual is a plain boolean and
    // shipping_required is its exact opposite. Variations copy this value later.
    product["virtual"] = isVirtual;
    product["shipping_required"] = !isVirtual;
    for (const char* key : {"downloadable", "featured", "taxable", "backordered", "backorders_allowed",
                            "sold_individually", "shipping_taxable"}) {
        setDefault(product, key, false);
    }
    for (const char* key : {"total_sales", "rating_count", "menu_order", "download_limit", "download_expiry",
                            "parent_id", "special_offer_remaining_time"}) {
        setDefault(product, key, 0);
    }
    setDefault(product, "average_rating", "0.00");
    for (const char* key : {"tax_status", "tax_class", "shipping_class", "download_type", "button_text",
                            "purchase_note", "zephlon_video_post"}) {
        setDefault(product, key, "");
    }
    // The product page sells only inside the sale window and takes a missing bound as closed, so every
    // product is on sale from 2024 to 2037 unless its record says otherwise.
    setDefault(product, "_sale_price_dates_from", kSaleWindowFrom);
    setDefault(product, "_sale_price_dates_to", kSaleWindowTo);
    setDefault(product, "related_ids", Json::array());
    setDefault(product, "downloads", Json::array());
    setDefault(product, "custom_tabs", Json::array());
    setDefault(product, "category_ids", Json::array());
    setDefault(product, "dimensions", Json{{"length", ""}, {"width", ""}, {"height", ""}, {"unit", "cm"}});
}

}  // namespace

// "red" becomes "{{shop}}images/red.png" and "red.jpg" keeps its ending. The comparison is
// case-sensitive, so "red.JPG" also gets ".png" added.
std::string imageAddress(const std::string& name) {
    const bool named = name.ends_with(".jpg") || name.ends_with(".png");
    return std::string(kShopPrefix) + "images/" + name + (named ? "" : ".png");
}

bool isVariable(const Json& product) {
    const Json& variations = memberOrNull(product, "variations");
    return variations.is_array() && !variations.empty();
}

// The order of steps matters, since the variations copy from the finished product and the
// product's price then depends on the variations. After an error text the record may be half
// filled and should not be used.
std::string complete(Json& product) {
    if (!product.is_object() || integerAt(product, "id") <= 0 || textAt(product, "title").empty()) {
        return "a product without a positive id and a title";
    }
    product["id"] = integerAt(product, "id");
    completeDefaults(product);
    product["images"] = completeImages(memberOrNull(product, "images"), textAt(product, "title"));
    product["featured_src"] = product["images"].empty() ? Json("") : product["images"][0]["src"];
    product["attributes"] = completeAttributes(memberOrNull(product, "attributes"));
    completeStock(product);
    if (!product.contains("variations")) product["variations"] = Json::array();
    // Starts at the largest value so that the first variation replaces it. With no variations it
    // stays there, but isVariable then keeps it from being used.
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    for (Json& variation : product["variations"]) {
        if (auto error = completeVariation(variation, product); !error.empty()) return error;
        lowest = std::min(lowest, integerAt(variation, "display_price"));
    }
    if (isVariable(product)) {
        // A variable product takes its cheapest variation as its price: 300 and 250 give "250".
        // The authored sale price is erased so that it cannot undercut that figure.
        product["regular_price"] = lowest;
        product.erase("sale_price");
    }
    completePrices(product, product.contains("sale_price"));
    // A product that is not on sale carries an empty sale price, which the app reads as no sale.
    product["sale_price"] = product["on_sale"] == true ? Json(integerAt(product, "price")) : Json("");
    product["price_html"] = priceHTML(integerAt(product, "price"));
    return std::string();
}

// With an end at 3600 and 600 seconds gone, 3000 are left; from 3600 on it is 0. The authored key
// is erased, so pass a copy of the record, or the next reply has nothing to count from.
void setOfferTimeLeft(Json& product, std::int64_t secondsSinceStart) {
    if (!product.is_object() || !product.contains(kOfferEndsIn)) return;
    const std::int64_t endsIn = integerAt(product, kOfferEndsIn);
    product["special_offer_remaining_time"] = std::max<std::int64_t>(0, endsIn - secondsSinceStart);
    product.erase(kOfferEndsIn);
}

// The pointer leads into the given product and holds only as long as that product is neither
// changed nor destroyed.
const Json* findVariation(const Json& product, std::int64_t variationId) {
    const Json& variations = memberOrNull(product, "variations");
    if (!variations.is_array()) return nullptr;
    for (const Json& variation : variations) {
        if (integerAt(variation, "variation_id") == variationId) return &variation;
    }
    return nullptr;
}

std::int64_t unitPrice(const Json& product, const Json* variation) {
    return variation ? integerAt(*variation, "display_price") : integerAt(product, "price");
}

bool inStock(const Json& product, const Json* variation) {
    // Both flags must hold, so a product marked out of stock blocks all its variations.
    return flagAt(product, "in_stock") && (!variation || flagAt(*variation, "is_in_stock"));
}

std::optional<std::int64_t> stockLimit(const Json& product, const Json* variation) {
    // A variation is limited by its own count alone. If that is not counted there is no limit,
    // whatever the product's stock says.
    const Json& counted = variation ? *variation : product;
    if (!flagAt(counted, "managing_stock")) return std::nullopt;
    return integerAt(counted, "stock_quantity");
}

Json cartVariation(const Json& variation) {
    Json values = Json::object();
    for (const Json& pair : memberOrNull(variation, "attributes_array")) {
        // The pair's name is the attribute slug, so color with red becomes "attribute_color":
        // "red".
        values["attribute_" + textAt(pair, "name")] = textAt(pair, "value");
    }
    return values;
}

Json variationChoices(const Json& product) {
    Json attributes = Json::array();
    for (const Json& attribute : memberOrNull(product, "attributes")) {
        if (!flagAt(attribute, "variation")) continue;
        Json options = Json::array();
        for (const Json& option : memberOrNull(attribute, "options")) {
            // An option that is not a string is shown as its JSON text, so the number 42 becomes
            // "42".
            const std::string name = option.is_string() ? option.get<std::string>() : option.dump();
            options.push_back({{"name", name}, {"slug", name}});
        }
        attributes.push_back(
            {{"name", textAt(attribute, "name")}, {"slug", textAt(attribute, "slug")}, {"options", options}});
    }
    return {{"variations", memberOrNull(product, "variations")}, {"attributes", attributes}};
}

}  // namespace demo_shop::product_records
