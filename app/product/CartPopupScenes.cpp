/*
 * Forwards to each popup class's registerScene, which skips a scene that is already registered.
 */
#include "product/CartPopupScenes.h"

#include "product/AddToCartViewController.h"
#include "product/ChooseCountViewController.h"

namespace app {

void registerCartPopupScenes() {
    AddToCartViewController::registerScene();
    ChooseCountViewController::registerScene();
}

}  // namespace app
