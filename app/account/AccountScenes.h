#pragma once

namespace app {

// The scenes of this folder's screens. Each call registers what is not registered yet, so it may run again
// after a test reset.
void registerAccountScenes();

}  // namespace app
