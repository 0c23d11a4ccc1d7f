#include "product/CartPopupScenes.h"

#include "product/ChooseCountViewController.h"

namespace app {

void registerCartPopupScenes() {
    ChooseCountViewController::registerScene();
}

}  // namespace app
