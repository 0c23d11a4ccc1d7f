/*
 * Keeps the cart's lines, coupon and shipping in memory, works out the totals from them and tells
 * the rest of the app about changes. The setters store a value and lead to calculateTotal, which
 * posts through notify; notify also sets the tab badge and blanks the coupon of an empty cart.
 * Quantities live inside shared line objects, so changing one triggers nothing by itself. A
 * removal marks the line deleted and sends the cart, and the line leaves the list when the reply
 * is applied. Notifications and server replies work on the shared cart, whichever instance started
 * them.
 */
#include "cart/ShoppingCart.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "cart/SaturatingMath.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "core/StringExt.h"
#include "foundation/Console.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"
#include "models/ProductsModel.h"

namespace app {

namespace {

std::unique_ptr<ShoppingCart>& sharedSlot() {
    static std::unique_ptr<ShoppingCart> slot;
    return slot;
}

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

// Counts units, not lines: two lines with quantities 2 and 3 give 5 on the badge.
std::int64_t unitCount(const ShoppingCart::Lines& lines) {
    std::int64_t units = 0;
    for (const auto& line : lines) units = saturating::add(units, line->quantity);
    return units;
}

void setBadge(const ShoppingCart& cart) {
    const auto& setCartBadge = ShellHooks::shared().setCartBadge;
    // In catalog mode the first tab is the profile tab, which must not carry the cart's count.
    if (!setCartBadge || GlobalVariables::shared().ShopSetting.plugins_catalog_mode) return;
    if (cart.CartItems().empty()) {
        setCartBadge(std::nullopt);
    } else {
        setCartBadge(std::to_string(unitCount(cart.CartItems())));
    }
}

}  // namespace

// These strings are the names the notifications are posted under, so observers depend on their
// exact spelling.
std::string_view rawValue(ShoppingCart::EventsName event) {
    switch (event) {
        case ShoppingCart::EventsName::UpdateItems:
            return "UPDATEITEMS";
        case ShoppingCart::EventsName::UpdateTotal:
            return "UPDATETOTAL";
        case ShoppingCart::EventsName::GoToCart:
            return "GOTOCARTPAGE";
    }
    return {};
}

// The inverse of rawValue, found by trying the events in this list. A new event must be added here
// as well as to the switch, or its name would not be recognised.
template <>
std::optional<ShoppingCart::EventsName> fromRawValue<ShoppingCart::EventsName>(std::string_view text) {
    for (auto event : {ShoppingCart::EventsName::UpdateItems, ShoppingCart::EventsName::UpdateTotal,
                       ShoppingCart::EventsName::GoToCart}) {
        if (rawValue(event) == text) return event;
    }
    return std::nullopt;
}

// The lock covers creation, so two first callers cannot build two carts. It is not recursive and
// is held while the constructor runs, so neither the constructor nor readBasket may call shared().
ShoppingCart& ShoppingCart::shared() {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        kit::testing::registerReset("app.ShoppingCart", [] {
            std::lock_guard resetLock(sharedMutex());
            sharedSlot().reset();
        });
        slot = std::make_unique<ShoppingCart>();
    }
    return *slot;
}

ShoppingCart::ShoppingCart() : CartItems_(readBasket()) {}

void ShoppingCart::setCartItems(Lines lines) {
    CartItems_ = std::move(lines);
    cartItemsDidChange();
}

void ShoppingCart::appendItem(Line line) {
    CartItems_.push_back(std::move(line));
    cartItemsDidChange();
}

// calculateTotal has already posted UpdateTotal and UpdateItems with the total as object, so
// observers reading the object must accept this further post without one.
void ShoppingCart::cartItemsDidChange() {
    calculateTotal();
    notify(EventsName::UpdateItems);
}

void ShoppingCart::setCoupon(OrderDetailsModel::CouponLines coupon) {
    Coupon_ = std::move(coupon);
    couponDidChange();
}

void ShoppingCart::setCouponCode(std::string code) {
    Coupon_.code = std::move(code);
    couponDidChange();
}

void ShoppingCart::setCouponAmount(std::string amount) {
    Coupon_.amount = std::move(amount);
    couponDidChange();
}

void ShoppingCart::couponDidChange() {
    // notify relies on this check. It blanks the coupon of an empty cart, and recomputing for that
    // empty code would call notify again without end.
    if (!Coupon_.code.empty()) calculateTotal();
}

void ShoppingCart::setShipping(OrderDetailsModel::ShippingLines shipping) {
    Shipping_ = std::move(shipping);
    calculateTotal();
}

void ShoppingCart::notify(EventsName event, std::any object) {
    // Going to the cart changes no data, so it skips the badge and the notification.
    if (event == EventsName::GoToCart) {
        if (const auto& goToCartTab = ShellHooks::shared().goToCartTab) goToCartTab();
        return;
    }
    ShoppingCart& cart = shared();
    setBadge(cart);
    if (cart.CartItems().empty()) cart.setCoupon(OrderDetailsModel::CouponLines());
    kit::NotificationCenter::defaultCenter().post(std::string(rawValue(event)), std::move(object));
}

// A coupon amount that is not a finite number within 64 bits discounts nothing.
std::int64_t ShoppingCart::couponDiscount(const std::string& amount) {
    const double value = StringExt::toDouble(amount);
    const std::int64_t whole = StringExt::wholePart(value);
    // The negated comparison also catches NaN, which a test for value <= 0 would let through. An
    // amount of "12.9" takes off 12, and "-3" takes off nothing.
    if (!(value > 0) || whole == std::numeric_limits<std::int64_t>::max()) return 0;
    return whole;
}

// Just the first variation counts, as in the stored basket and in the cart request.
std::int64_t ShoppingCart::unitPrice(const ProductsModel& line) {
    if (line.variations && !line.variations->empty()) return line.variations->front().display_price;
    return line.price;
}

// Two units at 500 with shipping of 100 give a Total of 1100; a coupon amount of 150 then makes
// FinalPrice 950 and leaves Total at 1100. Both fields are set before the first notify, because
// observers read them during the post.
std::int64_t ShoppingCart::calculateTotal() {
    std::int64_t total = 0;
    for (const auto& line : CartItems_) {
        total = saturating::add(total, saturating::mul(unitPrice(*line), line->quantity));
    }
    total = saturating::add(total, StringExt::toInt(Shipping_.total));
    FinalPrice = total;
    const std::int64_t discount = couponDiscount(Coupon_.amount);
    if (discount > 0) FinalPrice = saturating::sub(total, discount);
    Total = total;
    notify(EventsName::UpdateTotal, Total);
    notify(EventsName::UpdateItems, Total);
    kit::Console::print(std::to_string(Total));
    return Total;
}

// The result points to the cart's own line, so a caller that changes it changes the cart.
ShoppingCart::Line ShoppingCart::findLine(std::int64_t productId) const {
    for (const auto& line : CartItems_) {
        if (line->id == productId) return line;
    }
    return nullptr;
}

// Variation id 0 means that the variation does not matter, and the product's first line is taken.
ShoppingCart::Line ShoppingCart::findLine(std::int64_t productId, std::int64_t variationId) const {
    if (variationId == 0) return findLine(productId);
    for (const auto& line : CartItems_) {
        if (line->id == productId && line->variation_id == variationId) return line;
    }
    return nullptr;
}

void ShoppingCart::addItem(const Line& product) {
    if (!product) return;
    Line line = findLine(product->id);
    if (line == product) {
        // The caller holds the cart's own line: resetting its count first would lose the units in it.
        line->quantity = saturating::add(line->quantity, 1);
    } else {
        // The count is set before appendItem, which recomputes the totals from it. A product
        // passed in with quantity 4 therefore enters as 1; if another object with the same id is
        // already in the cart, that line gains one and the passed object just shows 1.
        product->quantity = 1;
        if (line) {
            line->quantity = saturating::add(line->quantity, 1);
        } else {
            appendItem(product);
        }
    }
    saveBasket();
}

std::int64_t ShoppingCart::increaseQuantity(std::int64_t productId) {
    Line line = findLine(productId);
    if (!line) return 0;
    line->quantity = saturating::add(line->quantity, 1);
    // A change inside a line runs no observer, so the totals, the badge and the notifications
    // depend on this call.
    calculateTotal();
    saveBasket();
    return line->quantity;
}

// Going from 1 to 0 calls willRemoveItem while the line is not yet marked, then starts the removal
// and returns 0 without waiting for the reply. The basket is saved in that case once the server
// has answered.
std::int64_t ShoppingCart::decreaseQuantity(std::int64_t productId) {
    Line line = findLine(productId);
    if (!line) return 0;
    line->quantity = saturating::sub(line->quantity, 1);
    if (line->quantity <= 0) {
        willRemoveItem(*line);
        removeItem(productId, [] {});
        return 0;
    }
    calculateTotal();
    saveBasket();
    return line->quantity;
}

void ShoppingCart::removeItem(std::int64_t productId, Completion completion) {
    if (Line line = findLine(productId)) markRemoved(line, std::move(completion));
}

void ShoppingCart::removeItem(std::int64_t productId, std::int64_t variationId, Completion completion) {
    if (Line line = findLine(productId, variationId)) markRemoved(line, std::move(completion));
}

// The mark has to be set before updateCart, because the request is built at once and leaves out
// marked lines. The basket is saved in the completion, after a server cart has replaced the lines.
void ShoppingCart::markRemoved(const Line& line, Completion completion) {
    line->deleted = true;
    updateCart([completion = std::move(completion)] {
        shared().saveBasket();
        if (completion) completion();
    });
}

std::int64_t ShoppingCart::quantity(std::int64_t productId) const {
    Line line = findLine(productId);
    return line ? line->quantity : 0;
}

void ShoppingCart::setItemQuantity(std::int64_t productId, std::int64_t variationId, std::int64_t quantity,
                                   bool sync, Completion completion) {
    Line line = findLine(productId, variationId);
    if (!line) return;
    // Unlike decreaseQuantity, a quantity of 0 here does not mark the line deleted. The totals and
    // the stored basket change before the request goes out, so the new count shows without waiting
    // for the server.
    line->quantity = quantity;
    calculateTotal();
    saveBasket();
    if (sync) updateCart(std::move(completion));
}

void ShoppingCart::clearCart() {
    setCartItems({});
    setCoupon(OrderDetailsModel::CouponLines());
    removeStoredBasket();
}

}  // namespace app
