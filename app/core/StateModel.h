#pragma once

#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// A province with its cities.
struct StateModel {
    std::string id;
    std::string name;
    // Empty unless the reply's list holds texts only.
    std::vector<std::string> cities;

    StateModel() = default;
    explicit StateModel(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<StateModel> arrayFrom(const kit::JSON& json);
};

}  // namespace app
