#pragma once

#include <optional>
#include <string>

#include "services/MapCoordinates.h"

namespace kit {

// A point with what is known of its address; a placemark made from a coordinate alone has no fields.
struct MKPlacemark {
    CLLocationCoordinate2D coordinate;
    std::optional<std::string> name;
    std::optional<std::string> thoroughfare;     // the street
    std::optional<std::string> subThoroughfare;  // the house number
    std::optional<std::string> locality;         // the city
    std::optional<std::string> subAdministrativeArea;
    std::optional<std::string> administrativeArea;  // the province

    MKPlacemark() = default;
    explicit MKPlacemark(CLLocationCoordinate2D at) : coordinate(at) {}
    bool operator==(const MKPlacemark&) const = default;
};

}  // namespace kit
