/*
 * Reads one selectable day and the time ranges nested under its "times" key.
 */
#include "core/ShopSendReceiveTimeOptionsModel.h"

namespace app {

ShopSendReceiveTimeOptionsModel::ShopSendReceiveTimeOptionsModel(const kit::JSON& json)
    : name(json["name"].stringValue()), day_of_week(json["day_of_week"].intValue()) {
    std::vector<ShopSendReceiveTimeTimesModel> list;
    for (const auto& element : json["times"].arrayValue()) list.emplace_back(element);
    // Assigned only when a range was read, so code that finds times present may use its first
    // element.
    if (!list.empty()) times = std::move(list);
}

}  // namespace app
