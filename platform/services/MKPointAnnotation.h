#pragma once

#include "services/MKAnnotation.h"

namespace kit {

// A pin on a map: where it stands and the title of its callout.
class MKPointAnnotation : public MKAnnotation {
  public:
    MKPointAnnotation() = default;
};

}  // namespace kit
