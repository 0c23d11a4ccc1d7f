#pragma once

#include <cstdint>
#include <vector>

#include "core/ShopScheduleTime.h"
#include "net/JSON.h"

namespace app {

// One day of the weekly opening schedule; `day` 0 is Sunday.
struct ShopSchedule {
    std::int64_t day = 0;
    std::vector<ShopScheduleTime> hours;

    ShopSchedule() = default;
    explicit ShopSchedule(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<ShopSchedule> arrayFrom(const kit::JSON& json);
};

}  // namespace app
