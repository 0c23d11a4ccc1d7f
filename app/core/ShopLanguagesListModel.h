#pragma once

#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One language the shop offers.
struct ShopLanguagesListModel {
    std::string code;
    std::string name;

    ShopLanguagesListModel() = default;
    explicit ShopLanguagesListModel(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<ShopLanguagesListModel> arrayFrom(const kit::JSON& json);
};

}  // namespace app
