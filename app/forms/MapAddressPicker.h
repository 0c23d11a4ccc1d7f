#pragma once

#include <functional>
#include <optional>

#include "services/MapCoordinates.h"

namespace app {

// What the customer form hands the map picker it opens from the storyboard: where to start and what to
// call with the point chosen. The picker calls chooseAddressCB once and then closes itself.
class MapAddressPicker {
  public:
    virtual ~MapAddressPicker() = default;

    std::function<void(kit::CLLocationCoordinate2D)> chooseAddressCB;
    std::optional<kit::CLLocationCoordinate2D> currentLocation;
};

}  // namespace app
