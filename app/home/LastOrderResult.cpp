#include "home/LastOrderResult.h"

#include "cart/OrdersModel.h"
#include "checkout/PaymentResultVc.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "models/CustomerModel.h"
#include "uikit/UIApplication.h"
#include "uikit/UIStoryboard.h"

namespace app::LastOrderResult {

void check(const std::shared_ptr<kit::UIViewController>& screen) {
    auto& customer = currentCustomer();
    const auto orderId = customer.lastOrderId;
    if (orderId == 0 || !screen) return;
    // While the shopper is still on the bank's page the order is not paid yet; the app's return asks.
    if (kit::UIApplication::shared().applicationState() != kit::UIApplicationState::active) return;
    // Cleared before the fetch, so each order's result is fetched once.
    customer.lastOrderId = 0;
    customer.checkForOrderResult = false;
    customer.save();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::OrderURL) + "/" + std::to_string(orderId), {},
        [screen](const kit::JSON& reply) {
            const auto order = reply["order"];
            if (!order.isObject() || order["id"].intValue() == 0) return;
            const auto& board = screen->storyboard();
            auto page = board ? std::dynamic_pointer_cast<PaymentResultVc>(
                                    board->instantiateViewController("PaymentResultVc"))
                              : nullptr;
            if (!page) return;
            page->model = std::make_shared<OrdersModel>(order);
            screen->present(page, true);
        },
        [](const std::string&) {});
}

}  // namespace app::LastOrderResult
