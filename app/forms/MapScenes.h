#pragma once

namespace app {

// The map picker and its place search. Each call registers what is not registered yet, so it may run again
// after a test reset.
void registerMapScenes();

}  // namespace app
