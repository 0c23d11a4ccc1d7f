/*
 * Keeps the one settings record and translates between address cases and their path texts. One
 * table serves both directions: rawValue indexes it by the case's value, and fromRawValue searches
 * it and turns the index back into a case. fullURL joins the record's current ServerName to a
 * path, so a changed server name shows in the next address built.
 */
#include "core/GlobalVariables.h"

#include <array>

#include "foundation/Testing.h"

namespace app {

namespace {

using Addresses = GlobalVariables::Addresses;

// In declaration order; the index of a path is its case's value.
constexpr std::array<std::string_view, 37> kPaths = {
    "zephlon/get_options_v2",
    "zephlon/get_products",
    "zephlon/special_offer",
    "zephlon/products",
    "zephlon/get_product_id_by_sku",
    "zephlon/get_product_by_ids",
    "zephlon/products/categories",
    "api/products.ashx?do=technicalspecifications",
    "api/groups.ashx?do=lists",
    "zephlon/banners",
    "zephlon/cart",
    "zephlon/checkout",
    "zephlon/orders",
    "zephlon/cart/add_to_cart",
    "zephlon/get_order_payment_url",
    "zephlon/login",
    "zephlon/display_notifications",
    "zephlon/logout",
    "zephlon/pages",
    "/zephlon/reset_password",
    "zephlon/customers",
    "zephlon/posts",
    "zephlon/lotteries",
    "/zephlon/cart/apply_coupon",
    "api/groups.ashx?do=slides",
    "api/document.ashx",
    "zephlon/checkout/send_time",
    "zephlon/checkout/receive_time",
    "api/authentication.ashx",
    "zephlon/checkout/get_shipping_methods",
    "zephlon/checkout/get_payment_methods",
    "zephlon/post_comment",
    "zephlon/get_product_variation",
    "zephlon/increase_wallet_credit",
    "zephlon/pay_with_credit",
    "zephlon/get_wallet_credit",
    "zephlon/products/categories/v2",
};
// Compares counts only: the last case is 36, and 36 + 1 = 37. The order of the paths must be kept
// by hand, and a new case belongs before the last one with its path at the same position.
static_assert(static_cast<std::size_t>(Addresses::CategoryWithParrentsURL) + 1 == kPaths.size());

// Set by the platform reset; the record is rebuilt at the next use, after every other reset has run
// (language, build settings), so it starts from exactly what a fresh process would see.
bool staleForTests = false;

}  // namespace

GlobalVariables& GlobalVariables::shared() {
    // The lambda runs once, on the first call, so the reset hook is registered once as well.
    static GlobalVariables& instance = []() -> GlobalVariables& {
        static GlobalVariables made;
        kit::testing::registerReset("app.core.GlobalVariables", [] { staleForTests = true; });
        return made;
    }();
    if (staleForTests) {
        // Cleared before the rebuild, so a nested call to shared() while ShopSettings is being
        // built would not start a second one. The assignment happens in place, which keeps
        // references to the instance valid.
        staleForTests = false;
        instance.ShopSetting = ShopSettings();
    }
    return instance;
}

std::string_view rawValue(GlobalVariables::Addresses address) {
    const auto index = static_cast<std::size_t>(address);
    // A value cast from outside the enum's range gives an empty path instead of reading past the
    // table.
    return index < kPaths.size() ? kPaths[index] : std::string_view();
}

std::string fullURL(GlobalVariables::Addresses address) {
    return GlobalVariables::shared().ShopSetting.ServerName + std::string(rawValue(address));
}

template <>
std::optional<GlobalVariables::Addresses> fromRawValue<GlobalVariables::Addresses>(std::string_view text) {
    for (std::size_t index = 0; index < kPaths.size(); ++index) {
        // The whole text must match, leading "/" included: "zephlon/pages" is found at index 18
        // and gives PagesUrl, while "/zephlon/pages" gives nullopt.
        if (kPaths[index] == text) return static_cast<Addresses>(index);
    }
    return std::nullopt;
}

}  // namespace app
