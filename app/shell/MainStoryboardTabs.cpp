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
    const char* rootIdentifier;
    const char* imageName;
};

// In the storyboard's order: cart, profile, products, categories, home.
constexpr TabScene kTabs[] = {
    {"CartViewController", "ic_tab_cart"},         {"LoginViewController", "ic_tab_profile"},
    {"ActivityViewController", "ic_tab_products"}, {"CategoriesTableViewController", "ic_tab_categories"},
    {"ExploreViewController", "ic_tab_home"},
};

std::shared_ptr<kit::UIViewController> makeMainTabBar() {
    auto tabBar = kit::make<MainTabbarViewController>(kit::Coder{});
    kit::UIStoryboard storyboard(kMainStoryboard);
    std::vector<std::shared_ptr<kit::UIViewController>> tabs;
    for (const auto& tab : kTabs) {
        auto navigation =
            kit::make<kit::UINavigationController>(storyboard.instantiateViewController(tab.rootIdentifier));
        navigation->tabBarItem()->setImage(kit::UIImage::named(tab.imageName));
        tabs.push_back(std::move(navigation));
    }
    tabBar->setViewControllers(std::move(tabs));
    return tabBar;
}

std::shared_ptr<kit::UIViewController> makeNoInternet() {
    auto screen = kit::make<NoInternetViewController>(kit::Coder{});
    kit::setSceneViews(*screen, NoInternetViewController::sceneViews());
    return screen;
}

void registerOnce(const char* identifier, kit::UIStoryboard::Factory factory) {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, identifier)) {
        kit::UIStoryboard::registerScene(kMainStoryboard, identifier, std::move(factory));
    }
}

}  // namespace

void registerTabBarScenes() {
    registerOnce("MainTabbarViewController", makeMainTabBar);
    registerOnce("NoInternetViewController", makeNoInternet);
}

}  // namespace app
