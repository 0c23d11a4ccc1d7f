/*
 * Fills the refer-a-friend record from one JSON object, taking each field as text from the member
 * of the same name.
 */
#include "core/IntroduceTofriendsModel.h"

namespace app {

IntroduceTofriendsModel::IntroduceTofriendsModel(const kit::JSON& json)
    : status(json["status"].stringValue()),
      sidebar_title(json["sidebar_title"].stringValue()),
      shared_text(json["shared_text"].stringValue()),
      share_page_text(json["share_page_text"].stringValue()),
      referrer_point(json["referrer_point"].stringValue()),
      referred_user_point(json["referred_user_point"].stringValue()) {}

}  // namespace app
