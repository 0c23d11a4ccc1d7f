#include "ShopReviews.h"

#include <algorithm>

namespace demo_shop {

namespace {

// The highest id in a list of reviews and their replies.
std::int64_t highestId(const Json& reviews) {
    std::int64_t highest = 0;
    for (const Json& review : reviews) {
        highest = std::max(highest, integerAt(review, "id"));
        if (review.contains("child")) highest = std::max(highest, highestId(review["child"]));
    }
    return highest;
}

}  // namespace

ShopReviews::ShopReviews(const Json& seeds) {
    if (!seeds.is_object()) return;
    for (const auto& [key, list] : seeds.items()) {
        const auto id = toInteger(Json(key));
        if (!id || !list.is_array()) continue;
        reviews_[*id] = list;
        nextId_ = std::max(nextId_, highestId(list) + 1);
    }
}

Json ShopReviews::threaded(std::int64_t productId) const {
    std::lock_guard lock(mutex_);
    const auto found = reviews_.find(productId);
    return found == reviews_.end() ? Json::array() : found->second;
}

Json ShopReviews::flat(std::int64_t productId) const {
    Json top = threaded(productId);
    for (Json& review : top) review.erase("child");
    return top;
}

Json ShopReviews::add(const Submitted& review) {
    std::lock_guard lock(mutex_);
    Json record = {{"id", nextId_++},
                   {"created_at", currentTimestamp()},
                   {"rating", ""},
                   {"reviewer_name", review.author},
                   {"reviewer_email", review.email},
                   {"verified", false},
                   {"review", review.content},
                   {"review_parent", "0"}};
    Json& list = reviews_[review.productId];
    if (!list.is_array()) list = Json::array();
    list.insert(list.begin(), record);
    return record;
}

}  // namespace demo_shop
