#pragma once

#include "services/MapCoordinates.h"

namespace kit {

// One position fix of the device.
class CLLocation {
  public:
    CLLocation(double latitude, double longitude) : coordinate_{latitude, longitude} {}

    const CLLocationCoordinate2D& coordinate() const { return coordinate_; }

  private:
    CLLocationCoordinate2D coordinate_;
};

}  // namespace kit
