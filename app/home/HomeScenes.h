#pragma once

namespace app {

// The home screen's scene, the slideshow's nib and the older home table. Each call registers what is not
// registered yet, so it may run again after a test reset.
void registerHomeScenes();

}  // namespace app
