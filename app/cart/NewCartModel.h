#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cart/NewCartCheckout.h"
#include "cart/NewCartProductModel.h"
#include "net/JSON.h"

namespace app {

// The one JSON request of every cart call: build it with ShoppingCart::makeNewCartModel(), set the parts a
// call needs, send toDictionary().
struct NewCartModel {
    std::int64_t customer_id = 0;
    std::optional<std::vector<NewCartProductModel>> products;
    std::string coupon_code;
    std::optional<NewCartProductModel> product_to_add;
    std::optional<NewCartCheckout> checkout;

    // The current customer's id; everything else empty.
    NewCartModel();

    // "products" is a list even when absent, "checkout" is "" when absent, and "product_to_add" appears
    // only when set.
    kit::JSON toDictionary() const;
};

}  // namespace app
