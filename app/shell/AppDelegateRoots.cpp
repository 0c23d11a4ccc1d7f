#include "account/LoginViewController.h"
#include "core/ShellHooks.h"
#include "foundation/Localize.h"
#include "shell/AppDelegate.h"
#include "shell/AppUtility.h"
#include "shell/ShellAppearance.h"
#include "ui/CustomerLanguage.h"
#include "ui/MainStoryboard.h"
#include "ui/UIApplicationExt.h"
#include "ui/UIColorExt.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace app {

namespace {

constexpr const char* kTabBar = "MainTabbarViewController";
constexpr const char* kMenu = "RightMenuViewController";
constexpr const char* kLogin = "LoginViewController";
constexpr const char* kEnglish = "en";
constexpr kit::CGFloat kRightDrawerWidth = 300;
constexpr kit::CGFloat kParallaxFactor = 20;

// The same for both roots; screens that narrow a mask get these back at the next rebuild.
void applyDrawerSettings(kit::SideDrawerController& drawer) {
    drawer.setMaximumRightDrawerWidth(kRightDrawerWidth);
    drawer.setShowsShadow(true);
    drawer.setOpenDrawerGestureModeMask(kit::DrawerGestureMode::centerView);
    drawer.setShouldStretchDrawer(false);
    drawer.setDrawerVisualState(kit::DrawerVisualState::parallax(kParallaxFactor));
    drawer.setCloseDrawerGestureModeMask(kit::DrawerGestureMode::centerView);
}

std::shared_ptr<kit::SideDrawerController> sharedDrawer() {
    auto delegate = AppDelegate::shared();
    return delegate ? delegate->centerContainer : nullptr;
}

std::shared_ptr<RightMenuViewController> sharedMenu() {
    auto delegate = AppDelegate::shared();
    return delegate ? delegate->menuViewContorller : nullptr;
}

}  // namespace

void installRootHooks() {
    auto& hooks = ShellHooks::shared();
    hooks.sideDrawer = sharedDrawer;
    hooks.sideMenu = [](kit::DrawerSide side) -> std::shared_ptr<RightMenuViewController> {
        auto container = sharedDrawer();
        if (!container) return nullptr;
        const auto& drawer = side == kit::DrawerSide::left ? container->leftDrawerViewController()
                                                           : container->rightDrawerViewController();
        return std::dynamic_pointer_cast<RightMenuViewController>(drawer);
    };
    hooks.reloadSideMenu = [] {
        if (auto menu = sharedMenu()) menu->ReloadMenuData();
    };
    hooks.setupMenu = [] {
        if (auto delegate = AppDelegate::shared()) delegate->SetupMenu();
    };
    hooks.showHome = [] {
        if (auto menu = sharedMenu()) menu->showHome();
    };
    hooks.lockOrientation = [](std::uint32_t mask) { AppUtility::lockOrientation(mask); };
    hooks.loginSuccessful = [] {
        if (auto delegate = AppDelegate::shared()) delegate->loginSuccessful();
    };
}

void AppDelegate::loginSuccessful() {
    if (auto shown = window()) shown->setTintColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
}

void AppDelegate::SetupMenu() {
    // This platform styles an object when it is made, not when it is shown, so the direction, language and
    // fonts are set before the screens of the new root are made.
    const bool english = customerIsEnglish();
    ShellAppearance::setSemanticContentAttribute(UIApplicationExt::MySemantic());
    kit::Localize::setCurrentLanguage(english ? kEnglish : std::string(kit::Localize::kDefaultLanguage));
    ChangeFonts();

    auto tabs = storyboard()->instantiateViewController(kTabBar);
    auto menu = storyboard()->instantiateViewController(kMenu);
    menuViewContorller = std::dynamic_pointer_cast<RightMenuViewController>(menu);
    if (english) {
        centerContainer = kit::make<kit::SideDrawerController>(tabs, menu, nullptr);
        centerContainer->bouncePreview(kit::DrawerSide::left);
    } else {
        centerContainer = kit::make<kit::SideDrawerController>(tabs, nullptr, menu);
        centerContainer->bouncePreview(kit::DrawerSide::right);
    }
    applyDrawerSettings(*centerContainer);
    showRoot();
}

// Language, direction and fonts stay as the launch or the last SetupMenu left them.
void AppDelegate::SetupMenuForceLogin() {
    auto login = storyboard()->instantiateViewController(kLogin);
    auto menu = storyboard()->instantiateViewController(kMenu);
    // A login from this root rebuilds the normal one.
    if (auto screen = std::dynamic_pointer_cast<LoginViewController>(login))
        screen->ComeFromLForceLoging = true;
    auto navigation = kit::make<kit::UINavigationController>(login);
    // Not shown, but other screens ask the menu to reload.
    menuViewContorller = std::dynamic_pointer_cast<RightMenuViewController>(menu);
    centerContainer = kit::make<kit::SideDrawerController>(navigation, nullptr, nullptr);
    applyDrawerSettings(*centerContainer);
    centerContainer->bouncePreview(kit::DrawerSide::right);
    showRoot();
}

// The navigation-bar tint, the tab-bar background, the status bar and the alert labels keep their launch
// look.
void AppDelegate::ChangeFonts() {
    using namespace ShellAppearance;
    const FontColumn column = columnForCustomer();
    setLabelFaces(column);
    setNavigationBarTitle(column);
    setBarButtonFont(column);
    setTabBarTint();
    setTabItemFont(column);
}

const std::shared_ptr<kit::UIStoryboard>& AppDelegate::storyboard() {
    if (!mainStoryboard) mainStoryboard = kit::make<kit::UIStoryboard>(kMainStoryboard);
    return mainStoryboard;
}

void AppDelegate::showRoot() {
    auto shown = window();
    if (!shown) {
        shown = kit::make<kit::UIWindow>(kit::UIScreen::main().bounds());
        setWindow(shown);
    }
    shown->setRootViewController(centerContainer);
    shown->makeKeyAndVisible();
}

}  // namespace app
