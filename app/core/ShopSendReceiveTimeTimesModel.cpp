/*
 * Reads one time range of a delivery day, keeping both ends as the text the reply gave.
 */
#include "core/ShopSendReceiveTimeTimesModel.h"

namespace app {

ShopSendReceiveTimeTimesModel::ShopSendReceiveTimeTimesModel(const kit::JSON& json)
    : name(json["name"].stringValue()),
      day_of_week(json["day_of_week"].intValue()),
      form(json["form"].stringValue()),
      to(json["to"].stringValue()) {}

}  // namespace app
