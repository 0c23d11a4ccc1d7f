#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One downloadable file of a product or of a server variation.
struct downloadsModel {
    std::string id;
    std::string name;
    std::string file;

    downloadsModel() = default;
    explicit downloadsModel(const kit::JSON& json);

    // Absent for a value that is no list or an empty list.
    static std::optional<std::vector<downloadsModel>> parse(const kit::JSON& json);
};

}  // namespace app
