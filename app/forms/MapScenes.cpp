/*
 * Makes both scenes available by name; the picker's viewDidLoad instantiates the search table, so
 * this must come first.
 */
#include "forms/MapScenes.h"

#include "forms/LocationSearchTable.h"
#include "forms/MyMapViewController.h"

namespace app {

void registerMapScenes() {
    MyMapViewController::registerScene();
    LocationSearchTable::registerScene();
}

}  // namespace app
