#pragma once

#include "services/MKAnnotation.h"

namespace kit {

// The device's own position on a map that shows it. The map draws it itself unless its delegate gives a
// view for it.
class MKUserLocation : public MKAnnotation {
  public:
    MKUserLocation() { setTitle("My Location"); }

    // False until a position is known.
    bool isUpdating() const { return updating_; }
    void setUpdating(bool updating) { updating_ = updating; }

  private:
    bool updating_ = false;
};

}  // namespace kit
