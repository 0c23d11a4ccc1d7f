/*
 * Reads a pinned message from JSON; only the link is passed through urlEncoded, and a nullopt from
 * there becomes an empty string.
 */
#include "core/PinnedMessageModel.h"

#include "core/StringExt.h"

namespace app {

PinnedMessageModel::PinnedMessageModel(const kit::JSON& json)
    : message(json["message"].stringValue()),
      color(json["color"].stringValue()),
      backgroundcolor(json["backgroundcolor"].stringValue()),
      download_link(StringExt::urlEncoded(json["download_link"].stringValue()).value_or("")) {}

}  // namespace app
