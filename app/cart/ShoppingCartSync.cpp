/*
 * Sends the cart to the server and replaces the local cart with what the server answers. An update
 * goes through postCart, which parses the reply beside the main loop and applies it on the main
 * loop. Adding a product first checks the rule on virtual products, then posts the cart together
 * with the product and applies the reply directly. Both paths end in apply, which writes through
 * the cart's setters so that totals, badge and observers follow.
 */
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
#include "net/HTTPClient.h"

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
    // An empty cart gives false for both flags, so it accepts either kind. A cart with one virtual
    // line refuses a non-virtual product with the text saying that it holds virtual goods.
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
        [success = std::move(success)](const kit::JSON& reply) { applyServerCartBeside(reply, success); },
        std::move(failure));
}

// The totals are recomputed before the completion runs, so a completion that reads them gets
// current values. The handlers use the shared cart and do not capture this one.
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
    // The new product travels in its own member and is not added to the local lines; it appears in
    // the cart when the reply is applied.
    request.product_to_add = NewCartProductModel(product);
    post(
        GlobalVariables::Addresses::AddProductToCart, request,
        [success = std::move(success)](const kit::JSON& reply) {
            // The callback still sees the cart as it was before the reply.
            if (success) success(kit::localized(kAdded));
            // Applied directly and not beside the main loop, because saveBasket on the next line
            // must store the new lines.
            applyServerCart(reply);
            shared().saveBasket();
        },
        std::move(failure));
}

// What a server cart reply says, read without touching the cart.
struct ShoppingCart::ServerCart {
    std::optional<Lines> lines;  // none when the reply holds no line
    bool listed = false;         // the reply holds a list of lines, maybe empty
    std::string error;
    std::string couponCode;
    std::int64_t subtotal = 0;
    std::string discount;

    // May run off the main loop, so it must read nothing but the reply; the cart belongs to the
    // main thread.
    explicit ServerCart(const kit::JSON& reply) {
        const kit::JSON data = reply["data"];
        const kit::JSON lineItems = data["line_items"];
        lines = ProductsModel::parseServerCart(lineItems);
        listed = lineItems.isArray();
        error = data["error"].stringValue();
        couponCode = data["coupon_code"].stringValue();
        subtotal = data["subtotal"].intValue();
        discount = data["discount_cart"].stringValue();
    }
};

// Must run on the main loop, since the setters post notifications. The old lines are captured
// before setCartItems replaces them, or there would be nothing left to hand over for freeing.
void ShoppingCart::apply(ServerCart server) {
    ShoppingCart& cart = shared();
    // The lines replaced are freed beside the main loop too: a big cart's records take as long to free.
    kit::HTTPClient::shared().runBeside([replaced = cart.CartItems_] {}, {});
    if (server.lines) {
        cart.setCartItems(std::move(*server.lines));
    } else if (server.listed) {
        // The server did send a list and it is empty, so the cart really is empty. This differs
        // from a reply without a list, handled below.
        cart.setCartItems({});
    } else {
        // No list of lines: the server confirmed nothing, so only the removals it was sent are dropped.
        Lines kept;
        // With lines A and B where B is marked deleted, A stays with its local quantity and B
        // goes.
        for (const auto& line : cart.CartItems_) {
            if (!line->deleted) kept.push_back(line);
        }
        cart.setCartItems(std::move(kept));
    }
    cart.errorMessage = std::move(server.error);
    // The code goes in before the amount, because setting an amount recomputes the totals just
    // when a code is present.
    cart.setCouponCode(std::move(server.couponCode));
    if (StringExt::isBlank(cart.Coupon_.code)) cart.setCoupon(OrderDetailsModel::CouponLines());
    cart.Total = server.subtotal;
    cart.setCouponAmount(std::move(server.discount));
}

void ShoppingCart::applyServerCart(const kit::JSON& reply) {
    apply(ServerCart(reply));
}

void ShoppingCart::applyServerCartBeside(const kit::JSON& reply, std::function<void()> then) {
    // The holder is shared by both steps: the first fills it beside the main loop, the second
    // empties it on the main loop. It is optional because a ServerCart cannot exist before a reply
    // has been read.
    auto server = std::make_shared<std::optional<ServerCart>>();
    // The reply is captured by value, since the caller's reference need not last until this step
    // runs.
    kit::HTTPClient::shared().runBeside([reply, server] { server->emplace(reply); },
                                        [server, then = std::move(then)] {
                                            apply(std::move(**server));
                                            if (then) then();
                                        });
}

}  // namespace app
