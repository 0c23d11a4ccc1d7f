#include <algorithm>
#include <string>

#include "DemoShop.h"
#include "ProductRecords.h"

namespace demo_shop {

namespace {

constexpr std::int64_t kDefaultPageSize = 10;
constexpr std::int64_t kMaxPageSize = 50;

// Whether the message is for that reader: its own customer when a "userid" is asked for, everyone's
// otherwise.
bool addressedTo(const Json& message, const std::string& userid) {
    const bool own = message.contains("userid");
    if (userid.empty()) return !own;
    return own && std::to_string(integerAt(message, "userid")) == userid;
}

}  // namespace

ShopReply DemoShop::customerOrders(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    if (!id || !state_.customer(*id)) return ShopReply::error(404, "not_found", "مشتری یافت نشد.");
    return ShopReply::ok({{"orders", state_.ordersOf(*id)}});
}

// A fresh bank address for an order that still waits for its payment.
ShopReply DemoShop::orderPaymentURL(const ShopRequest& request) {
    const auto id = request.number("order_id");
    const auto found = id ? state_.order(*id) : std::nullopt;
    if (!found) return ShopReply::ok({{"success", false}, {"data", {{"error", "سفارش یافت نشد."}}}});
    // Every order, seeded or placed here, says by its flag whether it waits for a payment (a cash order
    // is pending too, but has nothing to pay at a bank).
    if ((*found)["needs_payment"] != true) {
        return ShopReply::ok({{"success", false}, {"data", {{"error", "این سفارش پرداخت شده است."}}}});
    }
    return ShopReply::ok({{"success", true}, {"data", {{"pay_url", ShopState::payURL(*id)}}}});
}

ShopReply DemoShop::notifications(const ShopRequest& request) {
    const std::int64_t page = std::max<std::int64_t>(1, request.number("page").value_or(1));
    const std::int64_t count =
        std::clamp<std::int64_t>(request.number("count").value_or(kDefaultPageSize), 1, kMaxPageSize);
    const std::string userid = request.param("userid");
    Json shown = Json::array();
    std::int64_t index = 0;
    for (const Json& message : catalogue_.notifications()) {
        if (!addressedTo(message, userid)) continue;
        if (index++ / count != page - 1) continue;
        Json entry = message;
        entry.erase("userid");
        shown.push_back(std::move(entry));
    }
    return ShopReply::ok({{"success", true}, {"data", std::move(shown)}});
}

}  // namespace demo_shop
