/*
 * Turns taps on home rows into navigation. An image tap finds its banner through the row and slot
 * marked for the view, while a button tap finds its model through the layout key kept in the
 * button's accessibility hint. Both end in HomeLinks::follow, and buttons additionally supply
 * actions for search and the categories tab. A tap that no longer matches the layout is dropped
 * silently.
 */
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "home/ExploreViewController.h"
#include "home/HomeLinks.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITabBarController.h"

// Taps on the home rows' images and buttons.
namespace app {

namespace {

constexpr int kCategoriesTab = 3;
constexpr int kCatalogCategoriesTab = 2;

}  // namespace

void ExploreViewController::GoToLink(const std::shared_ptr<kit::UIGestureRecognizer>& recognizer) {
    auto view = recognizer ? recognizer->view() : nullptr;
    if (!view) return;
    const auto mark = binder_.marks().find(view);
    if (!mark) return;
    const auto [row, slot] = *mark;
    const auto key = layout.keyAt(row);
    if (!key) return;
    // A negative slot marks a single-banner row, whose value is the model itself and not a list.
    if (slot < 0) {
        routeTap(layout.modelFor<BannerModel>(*key));
        return;
    }
    const auto* value = layout.valueFor(*key);
    const auto* banners = value ? std::get_if<HomeBanners>(value) : nullptr;
    // The layout may have been rebuilt since the image was marked, so the slot is checked against
    // the present list: slot 2 of a two-banner row is ignored.
    if (!banners || slot >= static_cast<int>(banners->size())) return;
    routeTap((*banners)[static_cast<std::size_t>(slot)]);
}

void ExploreViewController::routeTap(const std::shared_ptr<BannerModel>& banner) {
    if (!banner) return;
    HomeLinks::follow(HomeLinks::Tapped::image, HomeLinks::of(*banner),
                      {.storyboard = storyboard(), .navigation = navigationController()});
}

void ExploreViewController::goToButtonLink(const std::shared_ptr<kit::UIButton>& button) {
    if (!button) return;
    // wireButton stored the row's key in this hint; a missing hint becomes an empty key.
    auto model = layout.modelFor<GridButton>(button->accessibilityHint().value_or(""));
    if (!model) return;
    // The actions below may run later, so they hold the page weakly and do nothing once it is
    // gone.
    std::weak_ptr<ExploreViewController> weak = sharedAs<ExploreViewController>();
    HomeLinks::Place place{.storyboard = storyboard(), .navigation = navigationController()};
    place.showSearch = [weak] {
        if (auto self = weak.lock()) self->ShowSearchViewController();
    };
    place.categoriesTab = [weak] {
        auto self = weak.lock();
        auto tabs = self ? self->tabBarController() : nullptr;
        const auto& animate = ShellHooks::shared().animateToTab;
        if (!tabs || !animate) return;
        // Read at the time of the tap: catalog mode selects tab index 2, otherwise index 3.
        const bool catalog = GlobalVariables::shared().ShopSetting.plugins_catalog_mode;
        animate(*tabs, catalog ? kCatalogCategoriesTab : kCategoriesTab);
    };
    HomeLinks::follow(HomeLinks::Tapped::button, HomeLinks::of(*model), place);
}

}  // namespace app
