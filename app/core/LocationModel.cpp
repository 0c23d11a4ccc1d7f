/*
 * Reads a point from JSON and writes it back under the same two keys.
 */
#include "core/LocationModel.h"

namespace app {

LocationModel::LocationModel(const kit::JSON& json)
    : lat(json["lat"].doubleValue()), lng(json["lng"].doubleValue()) {}

kit::JSON LocationModel::toDictionary() const {
    return kit::JSON::object({{"lat", lat}, {"lng", lng}});
}

}  // namespace app
