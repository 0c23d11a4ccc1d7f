/*
 * Builds key and value pairs from JSON; the list form appends in list order and keeps entries with
 * duplicate keys.
 */
#include "core/KeyValueModel.h"

namespace app {

KeyValueModel::KeyValueModel(const kit::JSON& json)
    : key(json["key"].stringValue()), value(json["value"].stringValue()) {}

std::vector<KeyValueModel> KeyValueModel::arrayFrom(const kit::JSON& json) {
    std::vector<KeyValueModel> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
