#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ShopSendReceiveTimeTimesModel.h"
#include "net/JSON.h"

namespace app {

// One selectable delivery day.
struct ShopSendReceiveTimeOptionsModel {
    std::string name;
    std::int64_t day_of_week = 0;
    // Absent rather than empty.
    std::optional<std::vector<ShopSendReceiveTimeTimesModel>> times;

    ShopSendReceiveTimeOptionsModel() = default;
    explicit ShopSendReceiveTimeOptionsModel(const kit::JSON& json);
};

}  // namespace app
