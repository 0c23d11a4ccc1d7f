#pragma once

namespace app {

// The scenes of the order history, the push-messages list and the order-placed screen. Each call registers
// what is not registered yet, so it may run again after a test reset.
void registerOrdersScenes();

}  // namespace app
