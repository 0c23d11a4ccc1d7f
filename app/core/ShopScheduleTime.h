#pragma once

#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One opening range of a day. The float forms read "HH:MM" as the decimal HH.MM, as written (08:30 is
// 8.3), which is what the opening-hours test compares against.
struct ShopScheduleTime {
    std::string start;
    std::string end;
    double start_float = 0;
    double end_float = 0;

    ShopScheduleTime() = default;
    explicit ShopScheduleTime(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<ShopScheduleTime> arrayFrom(const kit::JSON& json);
};

}  // namespace app
