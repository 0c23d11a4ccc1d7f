#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// The buyer and delivery block of the shipping-method, payment-method and checkout requests.
struct NewCartCheckout {
    std::vector<std::string> shipping_method;
    std::string payment_method;
    std::string terms = "on";
    std::int64_t terms_field = 1;
    std::string first_name;
    std::string last_name;
    std::string company;
    std::string address_1;
    // Always sent empty: the billing address's second line is not copied.
    std::string address_2;
    std::string city;
    std::string state;
    std::string postcode;
    std::string country = "IR";
    std::string email;
    std::string time_to_send_order;
    std::string time_to_receive_order;
    std::string phone;
    // Not sent: the comment comes from the cart when the block is converted.
    std::string order_comments;

    // From the current customer's billing address and account, and the shared cart's chosen shipping and
    // payment methods (their `id`). An empty billing state falls back to the shop's first province, else
    // "TE".
    static NewCartCheckout makeFromCurrentCustomer();

    // The 18 members in their fixed order. "order_comments" is the cart's note to the seller, read now,
    // followed by a map link when the customer has chosen a point.
    kit::JSON toDictionary() const;
};

}  // namespace app
