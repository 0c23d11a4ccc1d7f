/*
 * Checks how the review store takes its seeds, hands out lists and numbers posted reviews. Seeds
 * are a JSON object from product number to a list of reviews, whose replies sit under "child". The
 * threaded list keeps those replies and the flat list drops them.
 */
#include <gtest/gtest.h>

#include <set>

#include "ShopReviews.h"

namespace {

using demo_shop::ShopReviews;
using Json = nlohmann::json;

// Every id of a list and its replies.
void collectIds(const Json& reviews, std::multiset<std::int64_t>& ids) {
    // The multiset keeps repeated ids, so a clash between a review and a reply stays countable.
    for (const Json& review : reviews) {
        ids.insert(review["id"].get<std::int64_t>());
        if (review.contains("child")) collectIds(review["child"], ids);
    }
}

TEST(ShopReviewsTest, Seeds_OfOtherShapes_AreSkippedAndTheRestKept) {
    // Only "101" gives reviews: "abc" is not a product number, "102" holds an object instead of a
    // list, and "103" is an empty list.
    const Json seeds = Json::parse(R"({
        "101": [{"id": 9500, "review": "خوب", "child": [{"id": 9700, "review": "ممنون"}]}],
        "abc": [{"id": 1, "review": "بی‌صاحب"}],
        "102": {"id": 2},
        "103": []
    })");
    ShopReviews reviews(seeds);
    EXPECT_EQ(reviews.threaded(101).size(), 1u);
    EXPECT_TRUE(reviews.threaded(102).empty());
    // A JSON null also counts as empty, so only the array check proves that a list comes back.
    EXPECT_TRUE(reviews.threaded(103).is_array());
    EXPECT_TRUE(reviews.flat(999).is_array());
    EXPECT_FALSE(reviews.flat(101)[0].contains("child"));
    EXPECT_TRUE(reviews.threaded(101)[0].contains("child")) << "the flat copy leaves the store alone";
    for (const Json& notSeeds : {Json(), Json::array({1, 2}), Json("101")}) {
        ShopReviews empty(notSeeds);
        EXPECT_TRUE(empty.threaded(101).empty()) << notSeeds.dump();
    }
}

// A posted review takes an id no seed or reply uses, on a product with or without seeds.
TEST(ShopReviewsTest, Add_GivesFreshIdsNewestFirst) {
    // The highest id, 9001, belongs to a reply, so numbering that looked at top-level reviews
    // alone would miss it.
    ShopReviews reviews(Json::parse(R"({"101": [{"id": 12, "child": [{"id": 9001}]}]})"));
    const Json first = reviews.add({.productId = 101,
                                    .author = "سارا نوری",
                                    .email = "sara@example.com",
                                    .content = "ارسال سریع & بسته‌بندی خوب"});
    const Json second =
        reviews.add({.productId = 205, .author = "علی", .email = "ali@example.com", .content = "عالی"});
    const Json third =
        reviews.add({.productId = 101, .author = "زهرا", .email = "zahra@example.com", .content = "خوب"});
    // Newest first gives the third post, the first post, then seed 12. The second post went to
    // product 205.
    const Json list = reviews.threaded(101);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["id"], third["id"]);
    EXPECT_EQ(list[1]["id"], first["id"]);
    EXPECT_EQ(list[1]["review"], "ارسال سریع & بسته‌بندی خوب");
    EXPECT_EQ(list[1]["review_parent"], "0");
    EXPECT_EQ(reviews.threaded(205)[0]["id"], second["id"]);
    std::multiset<std::int64_t> ids;
    collectIds(list, ids);
    collectIds(reviews.threaded(205), ids);
    for (std::int64_t id : ids) EXPECT_EQ(ids.count(id), 1u) << id;
}

}  // namespace
