/*
 * Opens the page of a tapped product, and does nothing when a piece it needs is missing.
 */
#include "strips/StripNavigation.h"

#include "product/NewProductDetailsViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app::StripNavigation {

void openProductPage(const std::shared_ptr<kit::UIViewController>& screen,
                     const std::shared_ptr<ProductsModel>& product, BarColour colour) {
    auto storyboard = screen ? screen->storyboard() : nullptr;
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!storyboard || !navigation || !product) return;
    auto page = storyboard->instantiateViewController<NewProductDetailsViewController>(
        "NewProductDetailsViewController");
    if (!page) return;
    // Set before the push, so the page already has its product when it goes on the stack.
    page->product = product;
    // Colours the navigation controller's own view, so the colour stays after the page is popped.
    if (colour == BarColour::navigationBar)
        navigation->view()->setBackgroundColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    navigation->pushViewController(page, true);
}

}  // namespace app::StripNavigation
