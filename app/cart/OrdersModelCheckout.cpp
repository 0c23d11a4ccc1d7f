/*
 * Places an order by sending the cart and the customer's checkout details in one JSON POST. The
 * request is the one the cart calls use, with the checkout part added. The reply is judged before
 * anything is built: a refusal reaches the failure callback as text, while a usable order is
 * parsed, given its two payment members and handed to the completion callback.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cart/NewCartCheckout.h"
#include "cart/NewCartModel.h"
#include "cart/OrdersModel.h"
#include "cart/ShoppingCart.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"

namespace app {

namespace {

constexpr const char* kOrder = "order";
constexpr const char* kId = "id";
constexpr const char* kPayUrl = "pay_url";
constexpr const char* kNeedsPayment = "needs_payment";

}  // namespace

void OrdersModel::checkout(std::function<void(std::shared_ptr<OrdersModel>)> completion,
                           std::function<void(const std::string& message)> failure) const {
    NewCartModel request = ShoppingCart::makeNewCartModel();
    request.checkout = NewCartCheckout::makeFromCurrentCustomer();
    // The reply handler captures the two callbacks and not this order, so the order may be
    // destroyed before the reply comes.
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::Checkout), request.toDictionary(), kit::ParameterEncoding::json,
        [completion, failure](const kit::JSON& reply) {
            const kit::JSON orderJSON = reply[kOrder];
            // A 2xx reply without a usable order is a refusal.
            if (!orderJSON.isObject() || orderJSON[kId].intValue() == 0) {
                if (failure) failure(FeedbackModel::refusalText(reply));
                return;
            }
            auto order = std::make_shared<OrdersModel>(orderJSON);
            order->myOrderPaymenturl = orderJSON[kPayUrl].stringValue();
            order->needPayment = orderJSON[kNeedsPayment].boolValue();
            if (completion) completion(std::move(order));
        },
        failure);
}

}  // namespace app
