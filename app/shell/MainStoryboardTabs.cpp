/*
 * Registers the main tab bar, a navigation stack for each tab and the no-internet screen as scenes
 * of the main storyboard. The factories find one another by identifier when they run: the tab bar
 * asks for its stacks, and each stack asks for its root screen. The root screens are only named
 * here, so their scenes must be registered before a tab is made.
 */
#include <memory>
#include <vector>

#include "shell/MainTabbarViewController.h"
#include "shell/NoInternetViewController.h"
#include "shell/ShellScenes.h"
#include "ui/MainStoryboard.h"
#include "uikit/Coder.h"
#include "uikit/SceneViews.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarItem.h"

namespace app {

namespace {

struct TabScene {
    const char* navigationIdentifier;
    const char* rootIdentifier;
    const char* imageName;
};

// In the storyboard's order: cart, profile, products, categories, home.
constexpr TabScene kTabs[] = {
    {"CartNavigationController", "CartViewController", "ic_tab_cart"},
    {"ProfileNavigationController", "LoginViewController", "ic_tab_profile"},
    {"ProductsNavigationController", "ActivityViewController", "ic_tab_products"},
    {"CategoriesNavigationController", "CategoriesTableViewController", "ic_tab_categories"},
    {"HomeNavigationController", "ExploreViewController", "ic_tab_home"},
};

// A scene of its own, so the stack knows its storyboard: tiles and the slideshow make their screens from
// the navigation controller's storyboard.
kit::UIStoryboard::Factory makeTabNavigation(const TabScene& tab) {
    // The row is captured by reference, which holds because kTabs lives as long as the program. A
    // temporary TabScene would leave the stored factory with a dangling reference.
    return [&tab] {
        auto root = kit::UIStoryboard(kMainStoryboard).instantiateViewController(tab.rootIdentifier);
        auto navigation = kit::make<kit::UINavigationController>(root);
        navigation->tabBarItem()->setImage(kit::UIImage::named(tab.imageName));
        return std::static_pointer_cast<kit::UIViewController>(navigation);
    };
}

std::shared_ptr<kit::UIViewController> makeMainTabBar() {
    auto tabBar = kit::make<MainTabbarViewController>(kit::Coder{});
    kit::UIStoryboard storyboard(kMainStoryboard);
    std::vector<std::shared_ptr<kit::UIViewController>> tabs;
    // The order of kTabs becomes the tab index, cart 0 to home 4, and the index constants of
    // MainTabbarViewController rely on it.
    for (const auto& tab : kTabs)
        tabs.push_back(storyboard.instantiateViewController(tab.navigationIdentifier));
    tabBar->setViewControllers(std::move(tabs));
    return tabBar;
}

std::shared_ptr<kit::UIViewController> makeNoInternet() {
    auto screen = kit::make<NoInternetViewController>(kit::Coder{});
    kit::setSceneViews(*screen, NoInternetViewController::sceneViews());
    return screen;
}

// An identifier that already has a scene keeps it, so registering twice is harmless and an earlier
// registration wins.
void registerOnce(const char* identifier, kit::UIStoryboard::Factory factory) {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, identifier)) {
        kit::UIStoryboard::registerScene(kMainStoryboard, identifier, std::move(factory));
    }
}

}  // namespace

void registerTabBarScenes() {
    for (const auto& tab : kTabs) registerOnce(tab.navigationIdentifier, makeTabNavigation(tab));
    registerOnce("MainTabbarViewController", makeMainTabBar);
    registerOnce("NoInternetViewController", makeNoInternet);
}

}  // namespace app
