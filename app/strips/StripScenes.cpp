/*
 * Passes one call on to the register function of each strip class listed below, and makes no views
 * itself. It has to run before the first strip is made, since a view such as SpecialOfferTimer
 * loads its nib by name while it is being set up. A new nib or scene needs its own line here.
 */
#include "strips/StripScenes.h"

#include "strips/BlogPostCarouselCollectionViewCell.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/ListProductCollectionViewCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "strips/ProductCollectionViewCell.h"
#include "strips/ProductsListCarouselViewController.h"
#include "strips/ShoppingCartProductsCarouselViewController.h"
#include "strips/SpecialOfferTimer.h"

namespace app {

void registerStripScenes() {
    SpecialOfferTimer::registerNib();
    ListProductCollectionViewCell::registerNibs();
    CollectionViewInTableViewCell::registerNib();
    ProductsListCarouselViewController::registerScene();
    ShoppingCartProductsCarouselViewController::registerScene();
    BlogPostCarouselCollectionViewCell::registerNib();
    BlogPostCollectionInTableViewCell::registerNib();
    LotteryHomePageLeaderBoardTableViewCell::registerNib();
    ProductCollectionViewCell::registerNib();
}

}  // namespace app
