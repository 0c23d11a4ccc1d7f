#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// A product review with its replies, which may carry replies of their own.
struct CommentsModel {
    std::int64_t id = 0;
    std::string created_at;
    std::string rating;
    std::string reviewer_name;
    std::string reviewer_email;
    bool verified = false;
    std::string review;
    std::string review_parent;
    // Present after reading, empty when the review has no replies.
    std::optional<std::vector<CommentsModel>> child;
    // Depth in a flattened list: 0 review, 1 reply, 2 reply to a reply.
    std::int64_t level = 0;

    CommentsModel() = default;
    explicit CommentsModel(const kit::JSON& json);

    // Absent for a value that is no list or an empty list.
    static std::optional<std::vector<CommentsModel>> parse(const kit::JSON& json);

    // Depth-first copies down to level 2; each top-level copy has `child` absent, deeper replies are
    // left inside their level-2 parent. The argument's levels are ignored.
    static std::vector<CommentsModel> flatten(const std::vector<CommentsModel>& comments);
};

}  // namespace app
