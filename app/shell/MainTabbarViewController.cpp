#include "shell/MainTabbarViewController.h"

namespace app {

// FIXME: stand-in bodies until the tab bar lands.
MainTabbarViewController::MainTabbarViewController(const kit::Coder& coder) : kit::UITabBarController(coder) {}
void MainTabbarViewController::viewDidLoad() { kit::UITabBarController::viewDidLoad(); }
void MainTabbarViewController::viewWillAppear(bool animated) { kit::UITabBarController::viewWillAppear(animated); }
void MainTabbarViewController::RemoveCategoryTab(int) {}
void MainTabbarViewController::GoToProfileTab() {}
void MainTabbarViewController::GoToCartTab() {}
void MainTabbarViewController::CheckForNotification() {}
bool MainTabbarViewController::shouldSelect(kit::UITabBarController&, const std::shared_ptr<kit::UIViewController>&) {
    return true;
}
void MainTabbarViewController::animateToTab(int) {}

}  // namespace app
