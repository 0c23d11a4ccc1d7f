#include "product/ProductScenes.h"

#include "home/MainSlideShowView.h"
#include "product/CommentsViewController.h"
#include "product/NewCommentViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductMoreInfoViewController.h"
#include "strips/SpecialOfferTimer.h"

namespace app {

void registerProductScenes() {
    // The page's header slideshow and its countdown are made from their nibs.
    MainSlideShowView::registerNib();
    SpecialOfferTimer::registerNib();
    NewProductDetailsViewController::registerScene();
    ProductMoreInfoViewController::registerScene();
    CommentsViewController::registerScene();
    NewCommentViewController::registerScene();
}

}  // namespace app
