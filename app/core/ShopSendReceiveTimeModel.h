#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ShopSendReceiveTimeOptionsModel.h"
#include "net/JSON.h"

namespace app {

// The shop's rules for choosing a time to send or to receive an order.
struct ShopSendReceiveTimeModel {
    std::string status = "enable";
    std::string time_label;  // localised default caption, set by the default constructor
    std::string day_label;   // localised default caption, set by the default constructor
    std::int64_t service_day = 2;
    std::string hint;
    // Absent rather than empty.
    std::optional<std::vector<ShopSendReceiveTimeOptionsModel>> options;

    ShopSendReceiveTimeModel();
    // Reads every field from its key, so none of the defaults above survives a JSON read.
    explicit ShopSendReceiveTimeModel(const kit::JSON& json);
};

}  // namespace app
