#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/authorModel.h"
#include "net/JSON.h"

namespace app {

// A blog post. Held by shared ownership.
class PostModel {
  public:
    std::int64_t id = 0;
    std::string type;
    std::string slug;
    std::string url;
    std::string status;
    std::string title;
    std::string title_plain;
    std::string content;
    std::string excerpt;
    std::string date;
    std::string modified;
    // Always present after a JSON read, even without "author".
    std::optional<authorModel> author;
    std::string thumbnail;
    std::string thumbnail_size;
    // thumbnail_images.medium_large.url
    std::string medium_large;
    std::string zephlon_video_post;
    // From "has_post_builder".
    bool post_builder = false;

    PostModel() = default;
    explicit PostModel(const kit::JSON& json);

    // One post per element of a list; absent when that gives none.
    static std::optional<std::vector<std::shared_ptr<PostModel>>> parse(const kit::JSON& json);
};

}  // namespace app
