/*
 * Reads push-message entries from JSON into plain values held directly in the vector, in list
 * order.
 */
#include "core/NotificationModel.h"

namespace app {

NotificationModel::NotificationModel(const kit::JSON& json)
    : id(json["id"].stringValue()),
      headings(json["headings"].stringValue()),
      contents(json["contents"].stringValue()),
      notification_time(json["notification_time"].intValue()) {}

std::optional<std::vector<NotificationModel>> NotificationModel::parse(const kit::JSON& json) {
    std::vector<NotificationModel> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    // No entries at all is reported as nullopt, so callers test the optional and not the vector's
    // size.
    if (list.empty()) return std::nullopt;
    return list;
}

}  // namespace app
