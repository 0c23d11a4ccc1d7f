/*
 * Stores the cart's lines in the user defaults as a property list and reads them back. Saving
 * turns each line into a dictionary, and reading converts the stored list to JSON for the product
 * parser. The keys written here must therefore stay the ones that parser reads. Coupon, shipping
 * and totals are not part of the stored basket.
 */
#include <string>
#include <utility>

#include "cart/ShoppingCart.h"
#include "core/StringExt.h"
#include "foundation/UserDefaults.h"
#include "models/ProductsModel.h"

namespace app {

namespace {

constexpr const char* kBasketKey = "basket";

// Keeps one image and one variation, the first of each. A line without images still stores one
// image entry, with an empty source, while a line without variations stores an empty list.
kit::PlistDict storedLine(const ProductsModel& line) {
    std::string imageSource;
    if (line.images && !line.images->empty()) imageSource = StringExt::urlDecoded(line.images->front()->src);
    kit::PlistArray variations;
    if (line.variations && !line.variations->empty()) {
        variations.emplace_back(line.variations->front().cartPropertyList());
    }
    return kit::PlistDict{
        {"id", line.id},
        {"quantity", line.quantity},
        {"title", line.title},
        {"price", line.price},
        {"images", kit::PlistArray{kit::PlistDict{{"src", imageSource}}}},
        {"variations", std::move(variations)},
    };
}

// Only a list of dictionaries is a basket; anything else the store holds under the key is ignored.
bool isBasket(const kit::PlistValue& value) {
    const kit::PlistArray* list = value.array();
    if (!list) return false;
    for (const auto& element : *list) {
        if (!element.isDictionary()) return false;
    }
    return true;
}

}  // namespace

kit::PlistArray ShoppingCart::basketItems() const {
    kit::PlistArray items;
    items.reserve(CartItems_.size());
    for (const auto& line : CartItems_) items.emplace_back(storedLine(*line));
    return items;
}

void ShoppingCart::saveBasket() {
    kit::UserDefaults::standard().set(kit::PlistValue(shared().basketItems()), kBasketKey);
}

ShoppingCart::Lines ShoppingCart::readBasket() {
    const auto stored = kit::UserDefaults::standard().object(kBasketKey);
    // This also runs while the shared cart is being constructed, so bad stored data must end in an
    // empty cart and not in an error.
    if (!stored || !isBasket(*stored)) return {};
    auto lines = ProductsModel::parse(kit::JSON::fromPropertyList(*stored));
    return lines ? std::move(*lines) : Lines();
}

void ShoppingCart::loadBasket() {
    // An empty or unusable basket leaves the lines in memory as they are.
    Lines lines = readBasket();
    if (!lines.empty()) shared().setCartItems(std::move(lines));
}

void ShoppingCart::removeStoredBasket() {
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObject(kBasketKey);
    defaults.synchronize();
}

}  // namespace app
