#include "DemoShop.h"

namespace demo_shop {

// The fields carry the customer's own values: a member of the customer of the same name, else of its
// billing address.
ShopReply DemoShop::lotteries(const ShopRequest& request) {
    Json fields = catalogue_.lotteryUserFields();
    const auto customer = state_.customer(request.number("user_id").value_or(0));
    if (customer && fields.is_array()) {
        for (Json& field : fields) {
            const std::string name = textAt(field, "name");
            std::string value = textAt(*customer, name);
            if (value.empty()) value = textAt(memberOrNull(*customer, "billing_address"), name);
            field["value"] = value;
        }
    }
    return ShopReply::ok(
        {{"success", true}, {"data", {{"lotteries", catalogue_.lotteries()}, {"user_fields", fields}}}});
}

// The board screen reads the lottery from the top level of the reply, not from "data".
ShopReply DemoShop::lottery(const ShopRequest& request) {
    const Json* found = catalogue_.lottery(request.groups.at(0));
    if (!found) return ShopReply::error(404, "not_found", "قرعه‌کشی یافت نشد.");
    return ShopReply::ok({{"success", true}, {"lottery", *found}});
}

namespace {

// Last year's code: registered once already, so the shop turns it down in an ordinary reply.
constexpr const char* kUsedCode = "NOROOZ-1403";

}  // namespace

// The sample boards stay as they are: a code is checked and acknowledged, not counted.
ShopReply DemoShop::registerLotteryCode(const ShopRequest& request) {
    if (request.number("user_id").value_or(0) <= 0) {
        return ShopReply::refusal(403, "برای ثبت کد ابتدا وارد حساب کاربری خود شوید.");
    }
    const std::string code = trimmed(request.field("code"));
    if (code.empty()) return ShopReply::refusal(400, "کد قرعه‌کشی را وارد کنید.");
    if (code == kUsedCode) return ShopReply::refusal(200, "این کد قبلا ثبت شده است.");
    return ShopReply::ok({{"success", true},
                          {"data", {{"message", "کد «" + code + "» در قرعه‌کشی ثبت شد."}}}});
}

ShopReply DemoShop::creditProducts(const ShopRequest&) {
    return ShopReply::ok({{"products", catalogue_.creditProducts()}});
}

}  // namespace demo_shop
