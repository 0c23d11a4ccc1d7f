/*
 * Turns the parts of a cart request into one JSON object, letting each part convert itself. The
 * customer id is taken at construction, so a model kept across a change of customer still sends
 * the earlier id.
 */
#include "cart/NewCartModel.h"

#include "models/CustomerModel.h"

namespace app {

NewCartModel::NewCartModel() : customer_id(currentCustomer().id) {}

kit::JSON NewCartModel::toDictionary() const {
    std::vector<kit::JSON> lines;
    if (products) {
        for (const auto& line : *products) lines.push_back(line.toDictionary());
    }
    kit::JSON request = kit::JSON::object();
    request.set("customer_id", customer_id);
    request.set("products", kit::JSON::array(lines));
    request.set("coupon_code", coupon_code);
    request.set("checkout", checkout ? checkout->toDictionary() : kit::JSON(""));
    if (product_to_add) request.set("product_to_add", product_to_add->toDictionary());
    return request;
}

}  // namespace app
