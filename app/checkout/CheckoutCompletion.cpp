/*
 * Holds the closing steps shared by the ways an order can succeed: finishOrder resets the order's
 * choices and stores the customer, presentResult shows the result page, and showHome calls the
 * shell's hook if one is set.
 */
#include "checkout/CheckoutCompletion.h"

#include <utility>

#include "cart/ShoppingCart.h"
#include "checkout/PaymentResultVc.h"
#include "core/ShellHooks.h"
#include "models/CustomerModel.h"
#include "uikit/UIStoryboard.h"

namespace app::CheckoutCompletion {

void finishOrder(std::optional<std::int64_t> lastOrderId) {
    auto& cart = ShoppingCart::shared();
    cart.commentForShopper.clear();
    cart.Payment = OrderDetailsModel::PaymentDetails();
    cart.setShipping(OrderDetailsModel::ShippingLines());
    auto& customer = currentCustomer();
    // No value keeps the id remembered earlier, while 0 overwrites it.
    if (lastOrderId) customer.lastOrderId = *lastOrderId;
    customer.save();
}

void presentResult(const std::shared_ptr<kit::UIViewController>& presenter,
                   std::shared_ptr<OrdersModel> order) {
    const auto& board = presenter->storyboard();
    auto page = board ? board->instantiateViewController<PaymentResultVc>("PaymentResultVc") : nullptr;
    // Without a storyboard or page nothing is presented, and showHome is not called either.
    if (!page) return;
    page->model = std::move(order);
    presenter->present(page, true, [] { showHome(); });
}

void showHome() {
    if (const auto& home = ShellHooks::shared().showHome) home();
}

}  // namespace app::CheckoutCompletion
