#pragma once

#include <cstdint>
#include <string>

#include "JsonRead.h"

namespace demo_shop {

// The sample data names each product's essentials; these turn them into the full product objects the app
// reads, so the data files stay short and the derived keys (prices, stock, variations) stay consistent.
namespace product_records {

// The address prefix the server replaces by its own base address in every reply.
inline constexpr const char* kShopPrefix = "{{shop}}";
// The sale window a product gets when its record names none: seconds since 1970, as the shop sends them.
inline constexpr const char* kSaleWindowFrom = "1704067200";  // 2024-01-01
inline constexpr const char* kSaleWindowTo = "2114380800";    // 2037-01-01
inline constexpr const char* kOfferEndsIn = "special_offer_ends_in";

// A name without ".jpg" or ".png" is a PNG.
std::string imageAddress(const std::string& name);
// Fills every key the app reads; returns an error text when the record cannot be used.
std::string complete(Json& product);
// A special offer authored with "special_offer_ends_in" (seconds after the shop started) ends at that time:
// its time left is worked out for each reply. Other records keep their own "special_offer_remaining_time".
void setOfferTimeLeft(Json& product, std::int64_t secondsSinceStart);
const Json* findVariation(const Json& product, std::int64_t variationId);
bool isVariable(const Json& product);
// The unit price of a product, or of its variation when one is given.
std::int64_t unitPrice(const Json& product, const Json* variation);
bool inStock(const Json& product, const Json* variation);
// How many units may be sold; nullopt when the stock is not counted.
std::optional<std::int64_t> stockLimit(const Json& product, const Json* variation);
// The variation's attribute values under "attribute_" keys, as a server cart line carries them.
Json cartVariation(const Json& variation);
// Reply form of the variations call: the variations and the attributes to choose from.
Json variationChoices(const Json& product);

}  // namespace product_records

}  // namespace demo_shop
