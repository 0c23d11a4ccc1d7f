/*
 * Sends the coupon, shipping and payment calls and turns their replies into records or a failure
 * text. The two list calls share fetchList and differ in address, data key and record type, while
 * the coupon call fills its own request with the cart's lines. The same failure handler goes to
 * the request and to the check of the reply, so callers hear of both kinds of failure in one
 * place.
 */
#include <optional>
#include <string>
#include <utility>

#include "cart/NewCartCheckout.h"
#include "cart/NewCartModel.h"
#include "cart/OrderDetailsModel.h"
#include "cart/ShoppingCart.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "models/CustomerModel.h"

namespace app {

namespace {

using Failure = OrderDetailsModel::Failure;

void post(GlobalVariables::Addresses address, const NewCartModel& request,
          std::function<void(const kit::JSON&)> reply, Failure failure) {
    // The model is converted before the request starts, so changing it afterwards does not affect
    // what is sent.
    FeedbackModel::shared().postRequest(fullURL(address), request.toDictionary(),
                                        kit::ParameterEncoding::json, std::move(reply), std::move(failure));
}

// Record needs a static arrayFrom. The reply handler keeps dataKey as a bare pointer, so it must
// stay valid until the reply arrives; string literals do.
template <class Record>
void fetchList(GlobalVariables::Addresses address, const char* dataKey,
               std::function<void(const std::vector<Record>&)> success, Failure failure) {
    NewCartModel request = ShoppingCart::makeNewCartModel();
    // Built anew for each call, so the offers asked for match the customer's details and the
    // cart's choices at that moment.
    request.checkout = NewCartCheckout::makeFromCurrentCustomer();
    post(
        address, request,
        [dataKey, success, failure](const kit::JSON& reply) {
            // A list reply that is not a success still ends in `failure`, so the caller can drop its
            // indicator and retry.
            if (!reply["success"].boolValue()) {
                if (failure) failure(FeedbackModel::refusalText(reply));
                return;
            }
            if (success) success(Record::arrayFrom(reply["data"][dataKey]));
        },
        failure);
}

}  // namespace

void OrderDetailsModel::applyCoupon(const std::string& code, std::function<void(const CouponLines&)> success,
                                    Failure failure) {
    const auto lines = ShoppingCart::makeNewCartProducts(ShoppingCart::shared().CartItems());
    NewCartModel request = ShoppingCart::makeNewCartModel();
    request.products = lines;
    request.coupon_code = code;
    request.customer_id = currentCustomer().id;
    post(
        GlobalVariables::Addresses::ApplyCouponURL, request,
        [success, failure](const kit::JSON& reply) {
            if (!reply["success"].boolValue()) {
                // The text is taken from "error" inside "data" here, whereas the list calls get
                // theirs from refusalText.
                if (failure) failure(reply.at("data.error").stringValue());
                return;
            }
            // Comes before the callback so that a success handler reading the shared cart finds
            // the reply already applied. It also runs when no success handler was given; a refused
            // coupon returns earlier and skips it.
            ShoppingCart::applyServerCart(reply);
            if (success) success(CouponLines(reply["data"]));
        },
        failure);
}

void OrderDetailsModel::getShippingMethods(std::function<void(const std::vector<ShippingLines>&)> success,
                                           Failure failure) {
    fetchList<ShippingLines>(GlobalVariables::Addresses::ShippingMethodsURL, "rates", std::move(success),
                             std::move(failure));
}

void OrderDetailsModel::getPaymentMethods(std::function<void(const std::vector<PaymentDetails>&)> success,
                                          Failure failure) {
    fetchList<PaymentDetails>(GlobalVariables::Addresses::PaymentMethodsURL, "available_gateways",
                              std::move(success), std::move(failure));
}

}  // namespace app
