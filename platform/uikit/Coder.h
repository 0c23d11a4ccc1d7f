#pragma once

namespace kit {

// What a scene or nib factory hands the objects it builds: their initialiser for that road, as opposed to
// the one with a frame. Scene attributes are applied by the factory after construction.
class Coder {
  public:
    Coder() = default;
};

}  // namespace kit
