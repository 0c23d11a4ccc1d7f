#pragma once

namespace app {

// The page-builder post screen and its cells.
void registerBuilderScenes();

}  // namespace app
