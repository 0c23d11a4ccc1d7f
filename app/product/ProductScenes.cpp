#include "product/ProductScenes.h"

#include "product/NewProductDetailsViewController.h"

namespace app {

void registerProductScenes() {
    NewProductDetailsViewController::registerScene();
}

}  // namespace app
