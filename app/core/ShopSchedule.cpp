/*
 * Reads the weekly schedule: each element gives a day number, and its "hours" list is passed on to
 * ShopScheduleTime::arrayFrom.
 */
#include "core/ShopSchedule.h"

namespace app {

ShopSchedule::ShopSchedule(const kit::JSON& json)
    : day(json["day"].intValue()), hours(ShopScheduleTime::arrayFrom(json["hours"])) {}

std::vector<ShopSchedule> ShopSchedule::arrayFrom(const kit::JSON& json) {
    std::vector<ShopSchedule> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
