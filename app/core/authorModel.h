#pragma once

#include <cstdint>
#include <string>

#include "net/JSON.h"

namespace app {

// The author of a blog post.
struct authorModel {
    std::int64_t id = 0;
    std::string slug;
    std::string name;
    std::string first_name;
    std::string last_name;
    std::string nickname;
    std::string url;
    std::string description;

    authorModel() = default;
    explicit authorModel(const kit::JSON& json);
};

}  // namespace app
