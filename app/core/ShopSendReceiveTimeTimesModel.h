#pragma once

#include <cstdint>
#include <string>

#include "net/JSON.h"

namespace app {

// One delivery time range of a day. The shop sends the start under the key "form".
struct ShopSendReceiveTimeTimesModel {
    std::string name;
    std::int64_t day_of_week = 0;
    std::string form;
    std::string to;

    ShopSendReceiveTimeTimesModel() = default;
    explicit ShopSendReceiveTimeTimesModel(const kit::JSON& json);
};

}  // namespace app
