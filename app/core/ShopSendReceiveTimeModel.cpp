/*
 * Fills the rules for send and receive times, either with localised default captions or wholly
 * from JSON.
 */
#include "core/ShopSendReceiveTimeModel.h"

#include "foundation/Localize.h"

namespace app {

// Only the captions are set here; status and service_day keep the defaults of their declarations.
// The captions are localised once, so a later language change does not reach an existing record.
ShopSendReceiveTimeModel::ShopSendReceiveTimeModel()
    : time_label(kit::localized("ساعت رجوع مسئول ارسال سفارش")),
      day_label(kit::localized("زمان رجوع مسئول ارسال مرسوله")) {}

ShopSendReceiveTimeModel::ShopSendReceiveTimeModel(const kit::JSON& json)
    : status(json["status"].stringValue()),
      time_label(json["time_label"].stringValue()),
      day_label(json["day_label"].stringValue()),
      service_day(json["service_day"].intValue()),
      hint(json["hint"].stringValue()) {
    std::vector<ShopSendReceiveTimeOptionsModel> list;
    for (const auto& element : json["options"].arrayValue()) list.emplace_back(element);
    // Left absent when no option was read, so a present list has at least one entry.
    if (!list.empty()) options = std::move(list);
}

}  // namespace app
