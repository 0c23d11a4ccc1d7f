#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cart/NewCartModel.h"
#include "cart/NewCartProductModel.h"
#include "cart/OrderDetailsModel.h"
#include "core/RawValue.h"
#include "foundation/PropertyList.h"
#include "net/JSON.h"

namespace app {

class ProductsModel;

// The shopper's one cart: its lines, coupon, totals and the shipping and payment chosen at checkout. Every
// change is announced through the default notification centre under the names of EventsName, after the
// cart tab's badge has been set. Main thread only.
class ShoppingCart {
  public:
    enum class EventsName { UpdateItems, UpdateTotal, GoToCart };

    using Line = std::shared_ptr<ProductsModel>;
    using Lines = std::vector<Line>;
    using Completion = std::function<void()>;
    using MessageAction = std::function<void(const std::string& message)>;

    // The one cart, made on first use from the stored "basket".
    static ShoppingCart& shared();

    // A cart holding the lines of the stored "basket"; runs no observer and posts nothing.
    ShoppingCart();
    virtual ~ShoppingCart() = default;
    ShoppingCart(const ShoppingCart&) = delete;
    ShoppingCart& operator=(const ShoppingCart&) = delete;

    // The observed properties. Every write recomputes and announces as follows: lines always (then one more
    // UpdateItems without object); shipping always; a coupon only when its new code is not empty. A change
    // inside a line (its quantity or deleted mark) is not a write and runs nothing.
    const Lines& CartItems() const { return CartItems_; }
    void setCartItems(Lines lines);
    void appendItem(Line line);
    const OrderDetailsModel::CouponLines& Coupon() const { return Coupon_; }
    void setCoupon(OrderDetailsModel::CouponLines coupon);
    void setCouponCode(std::string code);
    void setCouponAmount(std::string amount);
    const OrderDetailsModel::ShippingLines& Shipping() const { return Shipping_; }
    void setShipping(OrderDetailsModel::ShippingLines shipping);

    bool couponIsApplyed = true;
    // The error text of the server's last cart reply; the cart screen shows it and clears it.
    std::string errorMessage;
    std::int64_t Total = 0;
    // Total less the coupon's discount; may go below zero.
    std::int64_t FinalPrice = 0;
    bool noShipping = false;
    std::string commentForShopper;
    OrderDetailsModel::PaymentDetails Payment;

    // Sends the shared cart, shows the outcome in a banner, recomputes the totals, then runs `completion`
    // once, after a success and after a failure alike.
    void updateCart(Completion completion);
    // Sends `request` to the cart endpoint; a good reply is applied to the shared cart before `success`.
    static void postCart(const NewCartModel& request, std::function<void()> success, MessageAction failure);
    // The server add-to-cart. Virtual and non-virtual products never share a cart: a mix is refused at once,
    // without a request. On success `success` runs first, then the reply is applied and the basket saved.
    void addProductToCart(const ProductsModel& product, MessageAction success, MessageAction failure);
    // Replaces the shared cart's lines, coupon and subtotal from a server cart reply.
    static void applyServerCart(const kit::JSON& reply);
    // The same, with the reply read and its product records built beside the main loop (a big cart makes
    // many); applied on the main loop, in the order the replies came, then `then` runs.
    static void applyServerCartBeside(const kit::JSON& reply, std::function<void()> then);

    // Adds one unit: a line of the same product id gets one more (nothing recomputed or posted), else the
    // product becomes a new line of quantity 1.
    void addItem(const Line& product);
    // Reads the stored "basket" again and, when it holds lines, writes them through the observer.
    void loadBasket();
    // The line's new quantity; 0 when no line has the product id.
    std::int64_t increaseQuantity(std::int64_t productId);
    // The line's new quantity. Reaching 0 marks the line deleted and sends the cart; that gives 0.
    std::int64_t decreaseQuantity(std::int64_t productId);
    // Called with the line that decreaseQuantity is about to remove; does nothing here.
    virtual void willRemoveItem(const ProductsModel& line) {}
    // Does nothing here; nothing calls it.
    virtual void didChangeItem(const ProductsModel& line) {}
    // The stored form of the lines, in order.
    kit::PlistArray basketItems() const;
    void saveBasket();
    // Empties the lines and the coupon and removes the stored basket; shipping, payment, the note, the
    // no-shipping flag and the error text stay.
    void clearCart();
    // Marks the first line of the product deleted and sends the cart; after the reply, saves the basket and
    // runs `completion`. With no such line nothing happens and `completion` never runs.
    void removeItem(std::int64_t productId, Completion completion);
    // The same for the line of one variation of the product.
    void removeItem(std::int64_t productId, std::int64_t variationId, Completion completion);
    std::int64_t quantity(std::int64_t productId) const;
    // Sets the quantity of the product's first line (variation id 0) or of the line of that variation, with
    // no bound, and recomputes. With `sync` the cart is sent and `completion` runs after the reply; without,
    // `completion` never runs.
    void setItemQuantity(std::int64_t productId, std::int64_t variationId, std::int64_t quantity,
                         bool sync = true, Completion completion = {});
    std::int64_t calculateTotal();
    // The price of one unit of a line: its variation's when it has one, else the product's.
    static std::int64_t unitPrice(const ProductsModel& line);
    // What a coupon amount takes off the total: its whole part, nothing when it is not above 0 or beyond 64
    // bits.
    static std::int64_t couponDiscount(const std::string& amount);

    // Sets the cart tab's badge and posts the event's notification; GoToCart only selects the cart tab.
    static void notify(EventsName event, std::any object = {});

    // The request of every cart call: the current customer, the shared cart's lines and coupon code.
    static NewCartModel makeNewCartModel();
    // One request line per line that is not marked deleted, in order.
    static std::vector<NewCartProductModel> makeNewCartProducts(const Lines& items);

  private:
    struct ServerCart;
    static void apply(ServerCart server);
    static Lines readBasket();
    static void removeStoredBasket();
    Line findLine(std::int64_t productId) const;
    Line findLine(std::int64_t productId, std::int64_t variationId) const;
    void markRemoved(const Line& line, Completion completion);
    void couponDidChange();
    void cartItemsDidChange();

    Lines CartItems_;
    OrderDetailsModel::CouponLines Coupon_;
    OrderDetailsModel::ShippingLines Shipping_;
};

std::string_view rawValue(ShoppingCart::EventsName event);
template <>
std::optional<ShoppingCart::EventsName> fromRawValue<ShoppingCart::EventsName>(std::string_view text);

}  // namespace app
