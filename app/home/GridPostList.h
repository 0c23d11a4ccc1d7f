#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PostModel.h"
#include "net/JSON.h"

namespace app {

// A blog-post strip row of the home layout: its header, the request parameters and the posts.
class GridPostList {
  public:
    std::string title;
    std::string post_list_type;
    std::int64_t category_id = 0;
    std::int64_t count = 0;
    std::string order;
    std::string sortby;
    // Absent unless a non-empty list; the row's loader replaces it.
    std::optional<std::vector<std::shared_ptr<PostModel>>> items;

    explicit GridPostList(const kit::JSON& json);
};

}  // namespace app
