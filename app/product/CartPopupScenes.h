#pragma once

namespace app {

// The scenes of the popups that put a product into the cart: the option sheet of the main storyboard and
// the quantity chooser's own storyboard. Each call registers what is not registered yet.
void registerCartPopupScenes();

}  // namespace app
