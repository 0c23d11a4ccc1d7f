#include "DemoShop.h"

namespace demo_shop {

ShopReply DemoShop::lotteries(const ShopRequest&) {
    return ShopReply::ok(
        {{"success", true},
         {"data", {{"lotteries", catalogue_.lotteries()}, {"user_fields", catalogue_.lotteryUserFields()}}}});
}

// The board screen reads the lottery from the top level of the reply, not from "data".
ShopReply DemoShop::lottery(const ShopRequest& request) {
    const Json* found = catalogue_.lottery(request.groups.at(0));
    if (!found) return ShopReply::error(404, "not_found", "قرعه‌کشی یافت نشد.");
    return ShopReply::ok({{"success", true}, {"lottery", *found}});
}

// The sample boards stay as they are: a code is checked and acknowledged, not counted.
ShopReply DemoShop::registerLotteryCode(const ShopRequest& request) {
    if (request.number("user_id").value_or(0) <= 0) {
        return ShopReply::refusal(403, "برای ثبت کد ابتدا وارد حساب کاربری خود شوید.");
    }
    const std::string code = trimmed(request.field("code"));
    if (code.empty()) return ShopReply::refusal(400, "کد قرعه‌کشی را وارد کنید.");
    return ShopReply::ok({{"success", true},
                          {"data", {{"message", "کد «" + code + "» در قرعه‌کشی ثبت شد."}}}});
}

ShopReply DemoShop::creditProducts(const ShopRequest&) {
    return ShopReply::ok({{"products", catalogue_.creditProducts()}});
}

}  // namespace demo_shop
