#pragma once

#include <string>

#include "net/JSON.h"

namespace app {

// One downloadable file of an older variation record. Held by shared ownership.
class ProductDownloadsModel {
  public:
    std::string id;
    std::string name;
    std::string file;

    ProductDownloadsModel() = default;
    // Texts as sent, not decoded.
    explicit ProductDownloadsModel(const kit::JSON& json);
};

}  // namespace app
