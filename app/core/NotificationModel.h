#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One entry of the customer's push-message list.
struct NotificationModel {
    std::string id;
    std::string headings;
    std::string contents;
    std::int64_t notification_time = 0;

    NotificationModel() = default;
    explicit NotificationModel(const kit::JSON& json);

    // One entry per element of a list; absent when that gives none.
    static std::optional<std::vector<NotificationModel>> parse(const kit::JSON& json);
};

}  // namespace app
