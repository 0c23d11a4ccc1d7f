#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One sort option of a product list.
struct SortModel {
    std::string key;
    std::string name;
    bool selected = false;

    SortModel() = default;
    explicit SortModel(const kit::JSON& json);

    // Absent for a value that is no list or an empty list.
    static std::optional<std::vector<SortModel>> parse(const kit::JSON& json);
};

}  // namespace app
