/*
 * Turns a submitted cart and its checkout details into a stored order, and reads stored orders
 * back. The cart is priced again from the catalogue, then coupon, buyer's details, shipping and
 * payment method are checked in turn, the first failure ending the request with a message for the
 * shopper. The order record is built before the payment check, which needs its total. Shop state
 * changes only in the last two steps, the wallet charge and the placing of the order, so a refused
 * checkout leaves no order behind.
 */
#include "DemoShop.h"
#include "ProductRecords.h"

namespace demo_shop {

namespace {

// Writes the same nine keys whatever the checkout holds, so both addresses of an order have one
// shape; email and phone are added for the billing address.
Json addressFrom(const Json& checkout, bool withContact) {
    Json address = Json::object();
    for (const char* key : {"first_name", "last_name", "company", "address_1", "address_2", "city", "state",
                            "postcode", "country"}) {
        address[key] = textAt(checkout, key);
    }
    if (withContact) {
        address["email"] = textAt(checkout, "email");
        address["phone"] = textAt(checkout, "phone");
    }
    return address;
}

// The choice may come as plain text or as a list, whose first entry then counts. An empty list
// gives an empty id.
std::string chosenShipping(const Json& checkout) {
    const Json& chosen = memberOrNull(checkout, "shipping_method");
    if (chosen.is_array()) return chosen.empty() ? std::string() : textOf(chosen[0]);
    return textOf(chosen);
}

// The pointer leads into the rates passed in, so they must outlive it; null means that no rate has
// this id.
const Json* rateWithId(const Json& rates, const std::string& id) {
    for (const Json& rate : rates) {
        if (textAt(rate, "id") == id) return &rate;
    }
    return nullptr;
}

}  // namespace

// The shop's own required checkout fields, named in the options it sends. The second address line and the
// country are left out: the app always sends them fixed, so requiring them would make checkout impossible.
std::string DemoShop::checkoutRefusal(const PricedCart& cart, const Json& checkout) const {
    // The result is the message for the shopper, and an empty string means the checkout may go on.
    // Fields are tested in the catalogue's order and the first blank one is reported.
    if (cart.empty()) return "سبد خرید شما خالی است.";
    if (!checkout.is_object()) return "اطلاعات خریدار ارسال نشده است.";
    for (const Json& field : catalogue_.checkoutFields()) {
        const std::string name = textAt(field, "name");
        // rfind with position 0 tests for the prefix alone. A field that is hidden or optional is
        // never demanded.
        if (!flagAt(field, "required") || !flagAt(field, "visible") || name.rfind("billing_", 0) != 0)
            continue;
        // Eight is the length of "billing_", so "billing_phone" is looked up in the checkout as
        // "phone".
        const std::string key = name.substr(8);
        if (key == "address_2" || key == "country") continue;
        if (isBlank(textAt(checkout, key))) {
            const std::string title =
                textAt(field, "title").empty() ? textAt(field, "label") : textAt(field, "title");
            return "لطفا «" + title + "» را وارد کنید.";
        }
    }
    return std::string();
}

ShopReply DemoShop::checkout(const ShopRequest& request) {
    if (!request.body.is_object()) return ShopReply::refusal(400, "درخواست ثبت سفارش نامعتبر است.");
    PricedCart cart = PricedCart::fromRequest(catalogue_, request.body);
    // An order is placed only for exactly what the shopper saw: a line the shop had to change refuses it.
    if (!cart.problems().empty()) return ShopReply::refusal(400, cart.problems().front());
    if (!cart.applyCoupon(catalogue_, textAt(request.body, "coupon_code"))) {
        return ShopReply::refusal(400, cart.problems().back());
    }
    const Json& details = memberOrNull(request.body, "checkout");
    if (auto refusal = checkoutRefusal(cart, details); !refusal.empty()) {
        return ShopReply::refusal(400, refusal);
    }

    // A cart of virtual products gets an empty list here, which also lifts the demand for a
    // shipping choice below. The list stays in a local because rate points into it.
    const Json rates = cart.allVirtual()
                           ? Json::array()
                           : catalogue_.shippingRates(textAt(details, "state"), cart.subtotal());
    const Json* rate = rateWithId(rates, chosenShipping(details));
    // With rates on offer, a missing choice and an id that is not among them are both refused.
    if (!rates.empty() && !rate) return ShopReply::refusal(400, "لطفا روش ارسال را انتخاب کنید.");
    const Json* gateway = catalogue_.gateway(textAt(details, "payment_method"));
    // Empty objects stand in for a missing rate or gateway. The order must exist before the next
    // check, which reads its total.
    Json order = orderFrom(cart, request.body, rate ? *rate : Json::object(),
                           gateway ? *gateway : Json::object(), request.userAgent);
    // Nothing owed (free downloads are sent before any method is chosen): no gateway is needed.
    if (!gateway && order["total"] != "0") return ShopReply::refusal(400, "لطفا روش پرداخت را انتخاب کنید.");
    // The charge comes after every other refusal, because nothing below gives the money back. Add
    // new checks above it.
    if (gateway && flagAt(*gateway, "wallet")) {
        const std::int64_t total = std::stoll(order["total"].get<std::string>());
        if (!state_.chargeWallet(integerAt(request.body, "customer_id"), total))
            return ShopReply::refusal(400, "موجودی کیف پول شما برای این سفارش کافی نیست.");
        // orderFrom writes "paid" as false, so it is set here once the wallet has been charged.
        order["payment_details"]["paid"] = true;
    }
    const Json placed = state_.placeOrder(std::move(order));
    return ShopReply::ok({{"success", true}, {"order", placed}});
}

// Builds the record without touching the shop's state; rate and gateway may be empty objects.
Json DemoShop::orderFrom(const PricedCart& cart, const Json& body, const Json& rate, const Json& gateway,
                         const std::string& userAgent) const {
    const Json& details = memberOrNull(body, "checkout");
    // A rate's price is the sum of its two parts. With a subtotal of 500000, a discount of 50000,
    // a fee of 30000 and a cost of 5000, shipping is 35000 and the total 485000.
    const std::int64_t shipping = integerAt(rate, "fee") + integerAt(rate, "cost");
    const std::int64_t total = cart.subtotal() - cart.discount() + shipping;
    // An online gateway with nothing to pay does not wait for payment: the order starts as
    // "processing", not "pending".
    const bool needsPayment = flagAt(gateway, "online") && total > 0;
    // Taken once, so that the created and updated times of a new order are equal.
    const std::string now = currentTimestamp();
    Json lines = cart.orderLines();
    std::int64_t units = 0;
    // Wallet-credit products add their face value to the wallet once the order is paid.
    std::int64_t credit = 0;
    for (const Json& line : lines) {
        units += integerAt(line, "quantity");
        // Face value counts per unit: two of a product worth 100000 add 200000.
        credit += catalogue_.creditValue(integerAt(line, "product_id")) * integerAt(line, "quantity");
    }
    // Money totals are written as text, while the unit count and the credit stay numbers. The
    // lines are moved into the record, so the sums over them have to be finished by now.
    Json order = {
        {"created_at", now},
        {"updated_at", now},
        {"completed_at", ""},
        {"status", needsPayment ? "pending" : "processing"},
        {"currency", catalogue_.currency()},
        {"total", std::to_string(total)},
        {"subtotal", std::to_string(cart.subtotal())},
        {"total_line_items_quantity", units},
        {"total_tax", "0"},
        {"total_shipping", std::to_string(shipping)},
        {"cart_tax", "0"},
        {"shipping_tax", "0"},
        {"total_discount", std::to_string(cart.discount())},
        {"shipping_methods", textAt(rate, "label")},
        {"payment_details",
         {{"method_id", textAt(gateway, "id")}, {"method_title", textAt(gateway, "title")}, {"paid", false}}},
        {"billing_address", addressFrom(details, true)},
        {"shipping_address", addressFrom(details, false)},
        {"note", textAt(details, "order_comments")},
        {"time_to_send_order", textAt(details, "time_to_send_order")},
        {"time_to_receive_order", textAt(details, "time_to_receive_order")},
        {"customer_ip", "127.0.0.1"},
        {"customer_user_agent", userAgent},
        {"customer_id", integerAt(body, "customer_id")},
        {"line_items", std::move(lines)},
        {"shipping_lines", Json::array()},
        {"coupon_lines", Json::array()},
        {"needs_payment", needsPayment},
        {"credit_amount", credit},
    };
    // Without a chosen rate the list stays empty rather than holding a blank line; the coupon
    // below follows the same rule.
    if (rate.contains("id")) {
        order["shipping_lines"].push_back({{"id", textAt(rate, "id")},
                                           {"method_id", textAt(rate, "method_id")},
                                           {"method_title", textAt(rate, "label")},
                                           {"total", std::to_string(shipping)}});
    }
    if (!cart.couponCode().empty()) {
        order["coupon_lines"].push_back({{"id", cart.couponId()},
                                         {"code", cart.couponCode()},
                                         {"amount", std::to_string(cart.discount())}});
    }
    return order;
}

// An unreadable id and an unknown order get the same 404.
ShopReply DemoShop::order(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    const auto found = id ? state_.order(*id) : std::nullopt;
    if (!found) return ShopReply::error(404, "not_found", "سفارش یافت نشد.");
    return ShopReply::ok({{"order", *found}});
}

}  // namespace demo_shop
