#pragma once

#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One choice of a drop-down form field.
struct KeyValueModel {
    std::string key;
    std::string value;

    KeyValueModel() = default;
    explicit KeyValueModel(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<KeyValueModel> arrayFrom(const kit::JSON& json);
};

}  // namespace app
