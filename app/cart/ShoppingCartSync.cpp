#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "cart/ShoppingCart.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/ProductsModel.h"

namespace app {

namespace {

constexpr const char* kUpdated = "بروزرسانی شد";
constexpr const char* kHoldsNonVirtual = "در سبد خریدتان کالای غیر مجازی وجود دارد.";
constexpr const char* kHoldsVirtual = "در سبد خریدتان کالای مجازی وجود دارد.";
constexpr const char* kAdded = "با موفقیت به سبد خرید اضافه شد.";
constexpr double kSuccessSeconds = 5;
constexpr double kWarningSeconds = 8;

void showBanner(ShellHooks::BannerKind kind, const std::string& text, double seconds) {
    if (const auto& show = ShellHooks::shared().showBanner) show(kind, text, seconds);
}

void post(GlobalVariables::Addresses address, const NewCartModel& request,
          std::function<void(const kit::JSON&)> success, ShoppingCart::MessageAction failure) {
    FeedbackModel::shared().postRequest(fullURL(address), request.toDictionary(),
                                        kit::ParameterEncoding::json, std::move(success), std::move(failure));
}

// The refusal text when the cart would mix virtual and non-virtual products, or none.
std::optional<std::string> mixRefusal(const ShoppingCart::Lines& lines, const ProductsModel& product) {
    const bool holdsVirtual =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l->virtual_; });
    const bool holdsOther =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l->virtual_; });
    if (product.virtual_ && holdsOther) return kit::localized(kHoldsNonVirtual);
    if (!product.virtual_ && holdsVirtual) return kit::localized(kHoldsVirtual);
    return std::nullopt;
}

}  // namespace

void ShoppingCart::postCart(const NewCartModel& request, std::function<void()> success,
                            MessageAction failure) {
    post(
        GlobalVariables::Addresses::UpdateCart, request,
        [success = std::move(success)](const kit::JSON& reply) {
            applyServerCart(reply);
            if (success) success();
        },
        std::move(failure));
}

void ShoppingCart::updateCart(Completion completion) {
    postCart(
        makeNewCartModel(),
        [completion] {
            showBanner(ShellHooks::BannerKind::success, kit::localized(kUpdated), kSuccessSeconds);
            shared().calculateTotal();
            if (completion) completion();
        },
        [completion](const std::string& message) {
            showBanner(ShellHooks::BannerKind::warning, message, kWarningSeconds);
            shared().calculateTotal();
            if (completion) completion();
        });
}

void ShoppingCart::addProductToCart(const ProductsModel& product, MessageAction success,
                                    MessageAction failure) {
    NewCartModel request = makeNewCartModel();
    if (auto refusal = mixRefusal(CartItems_, product)) {
        if (failure) failure(*refusal);
        return;
    }
    request.product_to_add = NewCartProductModel(product);
    post(
        GlobalVariables::Addresses::AddProductToCart, request,
        [success = std::move(success)](const kit::JSON& reply) {
            if (success) success(kit::localized(kAdded));
            applyServerCart(reply);
            shared().saveBasket();
        },
        std::move(failure));
}

void ShoppingCart::applyServerCart(const kit::JSON& reply) {
    ShoppingCart& cart = shared();
    const kit::JSON data = reply["data"];
    const kit::JSON lineItems = data["line_items"];
    if (auto parsed = ProductsModel::parseServerCart(lineItems)) {
        cart.setCartItems(std::move(*parsed));
    } else if (lineItems.isArray()) {
        cart.setCartItems({});
    } else {
        // No list of lines: the server confirmed nothing, so only the removals it was sent are dropped.
        Lines kept;
        for (const auto& line : cart.CartItems_) {
            if (!line->deleted) kept.push_back(line);
        }
        cart.setCartItems(std::move(kept));
    }
    cart.errorMessage = data["error"].stringValue();
    cart.setCouponCode(data["coupon_code"].stringValue());
    if (StringExt::isBlank(cart.Coupon_.code)) cart.setCoupon(OrderDetailsModel::CouponLines());
    cart.Total = data["subtotal"].intValue();
    cart.setCouponAmount(data["discount_cart"].stringValue());
}

}  // namespace app
