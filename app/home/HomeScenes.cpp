/*
 * Leaves registration to a static function of each class, nib first, and keeps no record of its
 * own.
 */
#include "home/HomeScenes.h"

#include "home/ExploreViewController.h"
#include "home/HomeTableViewController.h"
#include "home/MainSlideShowView.h"

namespace app {

void registerHomeScenes() {
    MainSlideShowView::registerNib();
    ExploreViewController::registerScene();
    HomeTableViewController::registerScene();
}

}  // namespace app
