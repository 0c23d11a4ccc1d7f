#pragma once

#include <string>

#include "net/JSON.h"

namespace app {

// A message of the shop's options: the pinned bar or the new-version prompt.
struct PinnedMessageModel {
    std::string message;
    std::string color;
    std::string backgroundcolor;
    // Percent-encoded once while reading, even when it already was.
    std::string download_link;

    PinnedMessageModel() = default;
    explicit PinnedMessageModel(const kit::JSON& json);
};

}  // namespace app
