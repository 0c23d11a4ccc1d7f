#pragma once

#include <memory>

#include "uikit/Coder.h"
#include "uikit/UITabBarController.h"

namespace app {

// The main tab bar: cart, profile, products, categories and home (home always last), fewer in catalog mode
// or without categories. Routes opened push messages to their pages on the selected tab.
class MainTabbarViewController : public kit::UITabBarController, public kit::UITabBarControllerDelegate {
  public:
    // How long a slide between two tabs takes.
    static constexpr double kSlideDuration = 0.5;

    MainTabbarViewController() = default;
    explicit MainTabbarViewController(const kit::Coder& coder);

    // Drops the cart tab in catalog mode and the categories tab when the shop hides it, titles the tabs and
    // opens on the last one, home.
    void viewDidLoad() override;
    // Routes a push message that arrived while the tab bar was not showing.
    void viewWillAppear(bool animated) override;

    // Removes the tab at the index unless the shop shows categories; the last tab is titled home again.
    void RemoveCategoryTab(int index);
    // Slides to the profile tab: 0 in catalog mode, else 1.
    void GoToProfileTab();
    // Slides to the cart tab, 0; there is none in catalog mode.
    void GoToCartTab();
    // Takes the application delegate's pending push payload, clears it, and pushes the product or post page
    // it names on the selected tab's navigation stack. Any other payload is dropped.
    void CheckForNotification();
    // A tap on a tab: slides to it when it is one of ours.
    bool shouldSelect(kit::UITabBarController& tabBarController,
                      const std::shared_ptr<kit::UIViewController>& controller) override;
    // Slides the target tab's view in from the side of its index and selects it when the slide ends; the tab
    // bar ignores touches meanwhile. An index outside the tabs, the selected one, or a selected tab whose
    // view is not on screen does nothing.
    void animateToTab(int toIndex);
};

// Points the cart's tab hooks (badge, go to the cart) at the main tab bar when it is the centre of the
// application delegate's side drawer; with any other root they do nothing.
void installCartTabHooks();

}  // namespace app
