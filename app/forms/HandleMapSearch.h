#pragma once

#include "services/MKPlacemark.h"

namespace app {

// Takes the place chosen in the place search.
class HandleMapSearch {
  public:
    virtual ~HandleMapSearch() = default;
    virtual void dropPinZoomIn(const kit::MKPlacemark& placemark) = 0;
};

}  // namespace app
