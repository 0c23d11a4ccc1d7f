/*
 * Reads opening ranges, keeping each bound both as text and as a number that can be compared.
 */
#include "core/ShopScheduleTime.h"

#include "core/StringExt.h"

namespace app {

namespace {
// "08:30" becomes "08.30" and then 8.3. Two-digit minutes keep times in order: 09:05 gives 9.05,
// below 9.3 for 09:30. Text that is no number gives 0, the same as midnight.
double timeNumber(std::string_view text) {
    return StringExt::toDouble(StringExt::replace(text, ":", "."));
}
}  // namespace

// The float forms read the members start and end, so those two must stay declared before them in
// the struct.
ShopScheduleTime::ShopScheduleTime(const kit::JSON& json)
    : start(json["start"].stringValue()),
      end(json["end"].stringValue()),
      start_float(timeNumber(start)),
      end_float(timeNumber(end)) {}

std::vector<ShopScheduleTime> ShopScheduleTime::arrayFrom(const kit::JSON& json) {
    std::vector<ShopScheduleTime> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
