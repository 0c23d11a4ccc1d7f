#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/ServerVariationAttr.h"
#include "models/downloadsModel.h"
#include "net/JSON.h"

namespace app {

// A variation as the variation call and the cart carry it.
struct ServerVariation {
    std::int64_t variation_id = 0;
    bool variation_is_visible = true;
    bool variation_is_active = true;
    bool is_purchasable = true;
    // The unit price of a cart line that carries this variation.
    std::int64_t display_price = 0;
    std::int64_t display_regular_price = 0;
    std::string image_src;
    std::string image_link;
    std::string image_title;
    std::string image_alt;
    std::string image_caption;
    std::string image_srcset;
    std::string image_sizes;
    std::string price_html;
    std::string availability_html;
    std::string sku;
    std::string weight;
    std::string dimensions;
    std::int64_t min_qty = 0;
    std::int64_t max_qty = 0;
    // Read only for a downloadable variation, and absent when the reply lists no file.
    std::optional<std::vector<downloadsModel>> downloads;
    bool backorders_allowed = false;
    bool is_in_stock = true;
    bool is_downloadable = false;
    bool is_virtual = false;
    bool downloadable = false;
    std::string is_sold_individually;
    std::string variation_description;
    // Absent in a new record; present (possibly empty) after reading.
    std::optional<std::vector<ServerVariationAttr>> attributes_array;

    ServerVariation() = default;
    // A missing key reads as 0, false or "", so the flags that start true end false.
    explicit ServerVariation(const kit::JSON& json);

    // The short form the cart keeps: "variation_id", "display_price", "weight", "attributes_array".
    kit::JSON cartDictionary() const;
    // The same entries as the defaults store keeps them, made without the JSON in between.
    kit::PlistDict cartPropertyList() const;

    // One record per element; empty, never absent, when the value is no list.
    static std::vector<ServerVariation> listFromJSON(const kit::JSON& json);
};

}  // namespace app
