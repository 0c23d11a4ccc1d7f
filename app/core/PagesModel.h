#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// A shop page entry of the side menu. Held by shared ownership.
class PagesModel {
  public:
    std::string id;
    std::string page_id;
    std::string title;
    std::string position = "0";
    std::string icon;

    PagesModel() = default;
    // Reads every field, so an object without "position" gives "".
    explicit PagesModel(const kit::JSON& json);

    // One entry per element of a list; anything else gives an empty list.
    static std::vector<std::shared_ptr<PagesModel>> parse(const kit::JSON& json);
};

}  // namespace app
