/*
 * Turns a product line into one flat JSON object, where the attributes of the variation stand
 * beside the fixed members instead of in a nested object.
 */
#include "cart/NewCartProductModel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/StringExt.h"
#include "models/ProductsModel.h"

namespace app {

namespace {

constexpr const char* kAddToCart = "add-to-cart";
constexpr const char* kQuantity = "quantity";
constexpr const char* kProductId = "product_id";
constexpr const char* kVariationId = "variation_id";
constexpr const char* kAttributePrefix = "attribute_";

// Lower-cases after encoding, so the hex digits of the escapes change too: "%D8" becomes "%d8". A
// name that gives no encoded text leaves the bare prefix as key.
std::string attributeKey(const std::string& name) {
    std::string key = kAttributePrefix + StringExt::urlEncoded(name).value_or(std::string());
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

NewCartProductModel::NewCartProductModel(const ProductsModel& product)
    : add_to_cart(product.id), quantity(product.quantity), product_id(product.id) {
    // Later variations are ignored, so a caller who wants another one must set `variation`
    // afterwards.
    if (product.variations && !product.variations->empty()) variation = product.variations->front();
}

kit::JSON NewCartProductModel::toDictionary() const {
    kit::JSON line = kit::JSON::object();
    line.set(kAddToCart, add_to_cart);
    line.set(kQuantity, quantity);
    line.set(kProductId, product_id);
    if (variation) {
        line.set(kVariationId, variation->variation_id);
        if (variation->attributes_array) {
            // A later attribute of the same key replaces the earlier one, as a dictionary does.
            for (const auto& attribute : *variation->attributes_array) {
                line.set(attributeKey(attribute.name), attribute.value);
            }
        }
    }
    return line;
}

}  // namespace app
