#pragma once

namespace app {

// The scenes of the cart and checkout screens. Each call registers what is not registered yet, so it may
// run again after a test reset.
void registerCheckoutScenes();

}  // namespace app
