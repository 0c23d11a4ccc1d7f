#include <gtest/gtest.h>

#include "ProductRecords.h"

namespace {

using demo_shop::Json;

// A special offer authored with its end counts down from the shop's start and stops at zero; others keep
// the time their record gives.
TEST(ProductRecordsTest, OfferTimeLeft_BySecondsSinceStart_CountsDownToZero) {
    const struct {
        const char* name;
        Json record;
        std::int64_t since;
        std::int64_t left;
    } cases[] = {
        {"just started", {{"special_offer_ends_in", 43200}, {"special_offer_remaining_time", 0}}, 0, 43200},
        {"running", {{"special_offer_ends_in", 100}}, 30, 70},
        {"at the end", {{"special_offer_ends_in", 100}}, 100, 0},
        {"over", {{"special_offer_ends_in", 100}}, 150, 0},
        {"fixed time left", {{"special_offer_remaining_time", 500}}, 150, 500},
    };
    for (const auto& c : cases) {
        Json product = c.record;
        demo_shop::product_records::setOfferTimeLeft(product, c.since);
        EXPECT_EQ(product["special_offer_remaining_time"], c.left) << c.name;
        EXPECT_FALSE(product.contains("special_offer_ends_in"))
            << c.name << ": the shop sends only the time left";
    }
}

}  // namespace
