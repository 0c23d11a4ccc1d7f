#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One extra tab of the product page: a title and text, or a seller's map point and phone numbers.
struct custom_tabsModel {
    std::string title;
    std::string desc;
    std::string type;
    double lat = 0;
    double lng = 0;
    // Present only when the reply's list holds texts alone (an empty list included).
    std::optional<std::vector<std::string>> tel;

    custom_tabsModel() = default;
    explicit custom_tabsModel(const kit::JSON& json);

    // Absent for a value that is no list or an empty list.
    static std::optional<std::vector<custom_tabsModel>> parse(const kit::JSON& json);
};

}  // namespace app
