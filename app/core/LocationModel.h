#pragma once

#include "net/JSON.h"

namespace app {

// A point on the map, in degrees.
struct LocationModel {
    double lat = 0;
    double lng = 0;

    LocationModel() = default;
    explicit LocationModel(const kit::JSON& json);

    // {"lat": lat, "lng": lng}, both floating-point numbers.
    kit::JSON toDictionary() const;
};

}  // namespace app
