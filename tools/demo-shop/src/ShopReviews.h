#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "JsonRead.h"
#include "StateFile.h"

namespace demo_shop {

// The reviews the shop shows: the seeds of reviews.json, keyed by product id, with replies nested in
// "child", and every review posted while it runs, newest first. Every call takes the lock, so the server's
// threads may share it. With a state file, each posted review is written there, and a restart takes up
// what the file holds instead of the seeds.
class ShopReviews {
  public:
    // What a posted review carries.
    struct Submitted {
        std::int64_t productId = 0;
        std::string author;
        std::string email;
        std::string content;
    };

    explicit ShopReviews(const Json& seeds, StateFile file = StateFile());
    ShopReviews(const ShopReviews&) = delete;
    ShopReviews& operator=(const ShopReviews&) = delete;

    // The product's reviews with their replies, as the threaded list asks for them.
    Json threaded(std::int64_t productId) const;
    // Only the top-level reviews, without their replies.
    Json flat(std::int64_t productId) const;
    // Stores a top-level review, unrated and not from a verified buyer; gives the stored record.
    Json add(const Submitted& review);

  private:
    // Takes up the reviews of a stored state or of the seeds; false when `reviews` is not keyed by product.
    bool takeUp(const Json& reviews);

    StateFile file_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, Json> reviews_;
    std::int64_t nextId_ = 9001;
};

}  // namespace demo_shop
