#include "DemoShop.h"

namespace demo_shop {

namespace {

ShopReply cartReply(const Json& data) {
    return ShopReply::ok({{"success", true}, {"data", data}});
}

ShopReply notACartRequest() {
    return ShopReply::refusal(400, "درخواست سبد خرید نامعتبر است.");
}

}  // namespace

// The app sends its whole cart every time; the reply is the shop's reading of it, which the app then
// takes as the truth, and which the shop keeps as that customer's cart.
ShopReply DemoShop::syncCart(const ShopRequest& request) {
    if (!request.body.is_object()) return notACartRequest();
    PricedCart cart = PricedCart::fromRequest(catalogue_, request.body);
    // A coupon left over on an emptied cart is dropped quietly rather than reported.
    if (!cart.empty()) cart.applyCoupon(catalogue_, textAt(request.body, "coupon_code"));
    const Json data = cart.replyData();
    state_.keepCart(integerAt(request.body, "customer_id"), data);
    return cartReply(data);
}

ShopReply DemoShop::storedCart(const ShopRequest& request) {
    return cartReply(state_.cart(request.number("customer_id").value_or(0)));
}

ShopReply DemoShop::addToCart(const ShopRequest& request) {
    if (!request.body.is_object()) return notACartRequest();
    const Json& toAdd = memberOrNull(request.body, "product_to_add");
    if (!toAdd.is_object()) return ShopReply::refusal(400, "کالایی برای افزودن ارسال نشده است.");
    // A product that cannot be sold is refused as a whole, so the app keeps its cart as it was.
    const PricedCart alone = PricedCart::fromRequest(catalogue_, Json{{"product_to_add", toAdd}});
    if (alone.empty()) {
        return ShopReply::refusal(
            400, alone.problems().empty() ? "این کالا قابل افزودن نیست." : alone.problems()[0]);
    }
    return syncCart(request);
}

ShopReply DemoShop::applyCoupon(const ShopRequest& request) {
    if (!request.body.is_object()) return notACartRequest();
    const std::string code = textAt(request.body, "coupon_code");
    if (isBlank(code)) return ShopReply::refusal(200, "لطفا کد تخفیف را وارد کنید.");
    PricedCart cart = PricedCart::fromRequest(catalogue_, request.body);
    if (!cart.applyCoupon(catalogue_, code)) return ShopReply::refusal(200, cart.problems().back());
    Json data = cart.replyData();
    state_.keepCart(integerAt(request.body, "customer_id"), data);
    data["id"] = cart.couponId();
    data["code"] = cart.couponCode();
    data["amount"] = std::to_string(cart.discount());
    return cartReply(data);
}

ShopReply DemoShop::shippingMethods(const ShopRequest& request) {
    if (!request.body.is_object()) return notACartRequest();
    const PricedCart cart = PricedCart::fromRequest(catalogue_, request.body);
    if (cart.empty()) return ShopReply::refusal(200, "سبد خرید شما خالی است.");
    // A cart of downloads only needs no delivery; the app takes an empty list to mean exactly that.
    const std::string state = textAt(memberOrNull(request.body, "checkout"), "state");
    const Json rates = cart.allVirtual() ? Json::array() : catalogue_.shippingRates(state, cart.subtotal());
    return ShopReply::ok({{"success", true}, {"data", {{"rates", rates}}}});
}

ShopReply DemoShop::paymentMethods(const ShopRequest&) {
    return ShopReply::ok(
        {{"success", true}, {"data", {{"available_gateways", catalogue_.paymentGateways()}}}});
}

ShopReply DemoShop::receiveTimes(const ShopRequest&) {
    return ShopReply::ok({{"success", true}, {"data", catalogue_.deliveryTimes("receive_time")}});
}

// Asked with the chosen receive slot, the shop sends on any other day; a slot given by halves is refused.
ShopReply DemoShop::sendTimes(const ShopRequest& request) {
    Json data = catalogue_.deliveryTimes("send_time");
    const bool anySlot = !request.param("day_of_week").empty() || !request.param("from").empty() ||
                         !request.param("to").empty();
    if (!anySlot) return ShopReply::ok({{"success", true}, {"data", data}});
    const auto receiveDay = toInteger(Json(request.param("day_of_week")));
    if (!receiveDay || request.param("from").empty() || request.param("to").empty()) {
        return ShopReply::refusal(400, "بازه دریافت کامل نیست.");
    }
    Json kept = Json::array();
    for (const auto& option : memberOrNull(data, "options")) {
        if (integerAt(option, "day_of_week") != *receiveDay) kept.push_back(option);
    }
    if (data.is_object()) data["options"] = kept;
    return ShopReply::ok({{"success", true}, {"data", data}});
}

}  // namespace demo_shop
