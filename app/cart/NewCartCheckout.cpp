/*
 * Gathers the buyer's details and the chosen shipping and payment into one block and turns it into
 * JSON. Both steps read shared state: the factory copies from the customer, the shop settings and
 * the cart, and the conversion reads the cart's note and the customer's location again. A block
 * that is kept for a while can therefore send a newer note or map point than its address fields.
 */
#include "cart/NewCartCheckout.h"

#include <string>

#include "cart/ShoppingCart.h"
#include "core/GlobalVariables.h"
#include "foundation/Text.h"
#include "models/BillingAddressModel.h"
#include "models/CustomerModel.h"

namespace app {

namespace {

constexpr const char* kFallbackState = "TE";
constexpr const char* kLocationLabel = "لوکیشن کاربر :";

// Begins with a line break so that the label starts below the seller's note, and writes latitude,
// comma, longitude straight after the link base.
std::string locationText(const LocationModel& location) {
    // The map service whose search page the seller opens from the order comments.
    const std::string& mapLinkBase = GlobalVariables::shared().ShopSetting.MapLinkBase;
    return std::string(" \n") + kLocationLabel + "  \n " + mapLinkBase +
           kit::text::coordinateText(location.lat) + "," + kit::text::coordinateText(location.lng);
}

}  // namespace

NewCartCheckout NewCartCheckout::makeFromCurrentCustomer() {
    const auto& customer = currentCustomer();
    NewCartCheckout block;
    // Without a billing address these fields stay empty and the defaults of the struct, such as
    // the country, still hold.
    if (const auto& billing = customer.billing_address) {
        block.phone = billing->phone;
        block.first_name = billing->first_name;
        block.last_name = billing->last_name;
        block.city = billing->city;
        block.postcode = billing->postcode;
        block.address_1 = billing->address_1;
        block.state = billing->state;
        block.company = billing->company;
    }
    // Runs after the copy so that it covers both a missing billing address and one with an empty
    // state.
    if (block.state.empty()) {
        const auto& states = GlobalVariables::shared().ShopSetting.States;
        block.state = states.empty() ? kFallbackState : states.front().id;
    }
    block.email = customer.email;
    block.time_to_send_order = customer.time_to_send_order;
    block.time_to_receive_order = customer.time_to_receive_order;
    const auto& cart = ShoppingCart::shared();
    // An empty id is skipped, which leaves an empty list rather than a list holding an empty
    // string.
    if (!cart.Shipping().id.empty()) block.shipping_method.push_back(cart.Shipping().id);
    if (!cart.Payment.id.empty()) block.payment_method = cart.Payment.id;
    return block;
}

kit::JSON NewCartCheckout::toDictionary() const {
    // A copy, so the map link added below does not end up in the cart's own note.
    std::string comments = ShoppingCart::shared().commentForShopper;
    const LocationModel& location = currentCustomer().location;
    // A latitude of exactly 0 means no point was chosen, whatever the longitude.
    if (location.lat != 0) comments += locationText(location);

    std::vector<kit::JSON> methods(shipping_method.begin(), shipping_method.end());

    kit::JSON block = kit::JSON::object();
    block.set("terms-field", terms_field);
    block.set("terms", terms);
    block.set("order_comments", comments);
    block.set("payment_method", payment_method);
    block.set("shipping_method", kit::JSON::array(methods));
    block.set("company", company);
    block.set("address_1", address_1);
    block.set("address_2", address_2);
    block.set("city", city);
    block.set("state", state);
    block.set("postcode", postcode);
    block.set("phone", phone);
    block.set("email", email);
    block.set("country", country);
    block.set("first_name", first_name);
    block.set("time_to_send_order", time_to_send_order);
    block.set("time_to_receive_order", time_to_receive_order);
    block.set("last_name", last_name);
    return block;
}

}  // namespace app
