#pragma once

namespace app {

// The customer form's scene and the nibs of its own row cells.
void registerFormsScenes();

}  // namespace app
