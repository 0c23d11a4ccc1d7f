#include "product/ProductScenes.h"

#include "home/MainSlideShowView.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/SpecialOfferTimer.h"

namespace app {

void registerProductScenes() {
    // The page's header slideshow and its countdown are made from their nibs.
    MainSlideShowView::registerNib();
    SpecialOfferTimer::registerNib();
    NewProductDetailsViewController::registerScene();
}

}  // namespace app
