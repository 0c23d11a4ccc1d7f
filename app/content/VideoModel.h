#pragma once

#include <string>

#include "net/JSON.h"

namespace app {

// A video element of a page-builder post.
class VideoModel {
  public:
    // Kept as the element carries it; nothing shows it.
    std::string aparat_url;
    // The file or stream the player opens.
    std::string video_url;
    // The still picture of the row.
    std::string thumbnail;

    VideoModel() = default;
    explicit VideoModel(const kit::JSON& json);
};

}  // namespace app
