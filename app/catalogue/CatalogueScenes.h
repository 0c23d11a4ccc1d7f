#pragma once

namespace app {

// The scenes of the category screens and the search popup. Each call registers what is not registered yet,
// so it may run again after a test reset.
void registerCatalogueScenes();

}  // namespace app
