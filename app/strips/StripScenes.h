#pragma once

namespace app {

// The nibs and scenes of the strips and tiles. Each call registers what is not registered yet, so it may run
// again after a test reset.
void registerStripScenes();

}  // namespace app
