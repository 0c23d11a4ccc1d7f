#include "catalogue/CatalogueScenes.h"

#include "catalogue/ActivityViewController.h"

namespace app {

void registerCatalogueScenes() {
    ActivityViewController::registerScene();
}

}  // namespace app
