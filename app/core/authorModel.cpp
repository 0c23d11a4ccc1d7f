/*
 * Reads a post's author from JSON, each field from the key of the same name; PostModel calls this
 * with its "author" value.
 */
#include "core/authorModel.h"

namespace app {

authorModel::authorModel(const kit::JSON& json)
    : id(json["id"].intValue()),
      slug(json["slug"].stringValue()),
      name(json["name"].stringValue()),
      first_name(json["first_name"].stringValue()),
      last_name(json["last_name"].stringValue()),
      nickname(json["nickname"].stringValue()),
      url(json["url"].stringValue()),
      description(json["description"].stringValue()) {}

}  // namespace app
