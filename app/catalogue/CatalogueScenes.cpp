/*
 * Registers the scenes of the product list, the two category browsers and the search popup, so
 * that they can be instantiated by name from a storyboard.
 */
#include "catalogue/CatalogueScenes.h"

#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesTableViewController.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "catalogue/SearchPopupViewController.h"

namespace app {

void registerCatalogueScenes() {
    ActivityViewController::registerScene();
    CategoriesTableViewController::registerScene();
    CategoriesV3ViewController::registerScene();
    SearchPopupViewController::registerScene();
}

}  // namespace app
