#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/ServerVariation.h"
#include "net/JSON.h"

namespace app {

class ProductsModel;

// One product line of a cart request.
struct NewCartProductModel {
    std::int64_t add_to_cart = 0;
    std::int64_t quantity = 0;
    // Kept for the caller; not sent.
    std::string title_with_variation;
    std::int64_t product_id = 0;
    // Not sent: the sent id comes from `variation`.
    std::optional<std::int64_t> variation_id = 0;
    std::optional<ServerVariation> variation;

    NewCartProductModel() = default;
    // The line of a product being added: its quantity and its first variation, if any.
    explicit NewCartProductModel(const ProductsModel& product);

    // "add-to-cart", "quantity", "product_id", and with a variation "variation_id" plus one
    // "attribute_<encoded lower-case name>" member per attribute.
    kit::JSON toDictionary() const;
};

}  // namespace app
