/*
 * Keeps each product's review list in a map, filled at construction from the state file or else
 * from the seeds, both through takeUp(). Readers get copies; add() puts a record in front and
 * writes the whole map back. One mutex guards the map and the id counter.
 */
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

ShopReviews::ShopReviews(const Json& seeds, StateFile file) : file_(std::move(file)) {
    if (const auto stored = file_.read()) {
        // takeUp() refuses before it changes a member, so the seeds below still start from an
        // empty map.
        if (stored->is_object() && takeUp(memberOrNull(*stored, "reviews"))) return;
        file_.setAside("not the reviews of this shop");
    }
    takeUp(seeds);
}

bool ShopReviews::takeUp(const Json& reviews) {
    if (!reviews.is_object()) return false;
    for (const auto& [key, list] : reviews.items()) {
        const auto id = toInteger(Json(key));
        if (!id || !list.is_array()) continue;
        reviews_[*id] = list;
        // Replies count too: ids 12 and a nested 9050 make the next id 9051, while an empty list
        // gives 0 + 1 and leaves the counter alone.
        nextId_ = std::max(nextId_, highestId(list) + 1);
    }
    return true;
}

Json ShopReviews::threaded(std::int64_t productId) const {
    std::lock_guard lock(mutex_);
    const auto found = reviews_.find(productId);
    return found == reviews_.end() ? Json::array() : found->second;
}

Json ShopReviews::flat(std::int64_t productId) const {
    // threaded() takes the lock, and std::mutex is not recursive, so none is taken here; erasing
    // touches just the copy.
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
    // For a product without reviews operator[] has just made a null value, which cannot take an
    // array insert.
    if (!list.is_array()) list = Json::array();
    list.insert(list.begin(), record);
    if (file_.keeps()) {
        Json stored = Json::object();
        for (const auto& [id, reviews] : reviews_) stored[std::to_string(id)] = reviews;
        file_.write({{"reviews", std::move(stored)}});
    }
    return record;
}

}  // namespace demo_shop
