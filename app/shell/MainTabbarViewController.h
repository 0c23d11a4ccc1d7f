#pragma once

#include <memory>

#include "uikit/UITabBarController.h"

namespace app {

// The main tab bar: cart, profile, products, categories and home (home always last), fewer in catalog mode
// or without categories. Routes opened push messages to their pages on the selected tab.
class MainTabbarViewController : public kit::UITabBarController, public kit::UITabBarControllerDelegate {
  public:
    MainTabbarViewController() = default;
    explicit MainTabbarViewController(const kit::Coder& coder);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void RemoveCategoryTab(int index);
    void GoToProfileTab();
    void GoToCartTab();
    void CheckForNotification();
    bool shouldSelect(kit::UITabBarController& tabBarController,
                      const std::shared_ptr<kit::UIViewController>& controller) override;
    void animateToTab(int toIndex);
};

}  // namespace app
