/*
 * Runs the main tab bar: it fits the tabs to the shop's settings, slides between them and opens
 * the page of a pending push message. The tabs are settled once, when the view loads, and indexes
 * used afterwards count only the tabs that are left. Taps and requests from the shell hooks share
 * one slide, which sets the selection when it ends. A push payload waits in the application
 * delegate until this controller takes it.
 */
#include "shell/MainTabbarViewController.h"

#include <optional>
#include <string>
#include <vector>

#include "content/SingleRSSPostViewController.h"
#include "core/GlobalVariables.h"
#include "core/PostModel.h"
#include "core/ShellHooks.h"
#include "foundation/Localize.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"
#include "product/NewProductDetailsViewController.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

// The Persian titles are also the keys handed to kit::localized.
constexpr const char* kCartTitle = "سبد خرید";
constexpr const char* kProfileTitle = "پروفایل";
constexpr const char* kProductsTitle = "محصولات";
constexpr const char* kCategoriesTitle = "دسته بندی ها";
constexpr const char* kHomeTitle = "خانه";

// Where the categories tab sits once the cart tab is or is not there.
constexpr int kCategoriesIndex = 3;
constexpr int kCatalogCategoriesIndex = 2;
// Taking out the cart tab moves the profile tab from 1 to 0. The cart index has a meaning only
// outside catalog mode.
constexpr int kProfileIndex = 1;
constexpr int kCatalogProfileIndex = 0;
constexpr int kCartIndex = 0;

constexpr kit::CGFloat kSpringDamping = 1;
constexpr kit::CGFloat kSpringVelocity = 0;

bool catalogMode() {
    return GlobalVariables::shared().ShopSetting.plugins_catalog_mode;
}

// Titles go by position, and the shorter of the two lists ends the loop.
void setTitles(kit::UITabBar& tabBar, const std::vector<const char*>& titles) {
    const auto& items = tabBar.items();
    for (std::size_t i = 0; i < titles.size() && i < items.size(); ++i) {
        items[i]->setTitle(kit::localized(titles[i]));
    }
}

// The page a push payload names, made from the storyboard with its record; none for any other payload.
std::shared_ptr<kit::UIViewController> pageFor(const kit::JSON& payload,
                                               const kit::UIStoryboard& storyboard) {
    const std::string type = payload["type"].stringValue();
    if (type == "product") {
        auto page = storyboard.instantiateViewController<NewProductDetailsViewController>(
            "NewProductDetailsViewController");
        if (page) page->product = std::make_shared<ProductsModel>(payload["product"]);
        return page;
    }
    if (type == "post") {
        auto page =
            storyboard.instantiateViewController<SingleRSSPostViewController>("SingleRSSPostViewController");
        if (page) page->post = std::make_shared<PostModel>(payload["post"]);
        return page;
    }
    // A message without data is stored as a null payload and ends here.
    return nullptr;
}

// The main tab bar when it is the side drawer's centre.
std::shared_ptr<MainTabbarViewController> rootTabBar() {
    // While the forced login is the root, the drawer's centre is a plain navigation controller, so
    // the cast finds no tab bar and the hooks that use this do nothing.
    auto delegate = AppDelegate::shared();
    if (!delegate || !delegate->centerContainer) return nullptr;
    return std::dynamic_pointer_cast<MainTabbarViewController>(
        delegate->centerContainer->centerViewController());
}

}  // namespace

MainTabbarViewController::MainTabbarViewController(const kit::Coder& coder)
    : kit::UITabBarController(coder) {}

void MainTabbarViewController::viewDidLoad() {
    kit::UITabBarController::viewDidLoad();
    setDelegate(weakAs<kit::UITabBarControllerDelegate>());
    if (catalogMode()) {
        auto tabs = viewControllers();
        if (!tabs.empty()) tabs.erase(tabs.begin());
        setViewControllers(std::move(tabs));
        // Titles are set after the cart tab is gone and before the categories tab may go, because
        // the list names exactly the tabs present at this point.
        setTitles(*tabBar(), {kProfileTitle, kProductsTitle, kCategoriesTitle, kHomeTitle});
        RemoveCategoryTab(kCatalogCategoriesIndex);
    } else {
        setTitles(*tabBar(), {kCartTitle, kProfileTitle, kProductsTitle, kCategoriesTitle, kHomeTitle});
        RemoveCategoryTab(kCategoriesIndex);
    }
    // Home is last whichever tabs were taken out: index 4 of five tabs, or 2 when both cart and
    // categories are gone.
    setSelectedIndex(static_cast<int>(viewControllers().size()) - 1);
}

void MainTabbarViewController::viewWillAppear(bool animated) {
    kit::UITabBarController::viewWillAppear(animated);
    tabBar()->setBackgroundColor(kit::UIColor::white());
    CheckForNotification();
}

// The index must count the tabs as they stand now, so a cart tab that is to go has to be removed
// first.
void MainTabbarViewController::RemoveCategoryTab(int index) {
    if (GlobalVariables::shared().ShopSetting.zephlon_categories_is_visible) return;
    auto tabs = viewControllers();
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    tabs.erase(tabs.begin() + index);
    setViewControllers(std::move(tabs));
    if (!tabBar()->items().empty()) tabBar()->items().back()->setTitle(kit::localized(kHomeTitle));
}

void MainTabbarViewController::GoToProfileTab() {
    animateToTab(catalogMode() ? kCatalogProfileIndex : kProfileIndex);
}

void MainTabbarViewController::GoToCartTab() {
    // In catalog mode index 0 is the profile tab, so a slide to the cart index would open the
    // wrong screen.
    if (catalogMode()) return;
    animateToTab(kCartIndex);
}

void MainTabbarViewController::CheckForNotification() {
    auto delegate = AppDelegate::shared();
    if (!delegate || !delegate->NotificationData) return;
    // Cleared before routing, so a payload opens its page at most once.
    const kit::JSON payload = *delegate->NotificationData;
    delegate->NotificationData.reset();
    const auto& board = storyboard();
    // The payload is spent by now. Without a storyboard, a known type or a navigation stack in the
    // selected tab, the message opens nothing and is not tried again.
    if (!board) return;
    auto page = pageFor(payload, *board);
    auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(selectedViewController());
    if (page && navigation) navigation->pushViewController(page, true);
}

bool MainTabbarViewController::shouldSelect(kit::UITabBarController&,
                                            const std::shared_ptr<kit::UIViewController>& controller) {
    const auto& tabs = viewControllers();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] != controller) continue;
        // The slide has to start before the tab bar gets its answer, since animateToTab reads the
        // old selection to know which view leaves. Tapping the current tab starts no slide but is
        // still allowed.
        animateToTab(static_cast<int>(i));
        return true;
    }
    return false;
}

void MainTabbarViewController::animateToTab(int toIndex) {
    const auto tabs = viewControllers();
    const int fromIndex = selectedIndex();
    if (toIndex < 0 || toIndex >= static_cast<int>(tabs.size()) || fromIndex == toIndex) return;
    auto fromController = selectedViewController();
    // Asks only for a view that already exists. If it is missing or not on screen, no slide runs
    // and the selection stays as it was.
    auto fromView = fromController ? fromController->viewIfLoaded() : nullptr;
    auto stage = fromView ? fromView->superview() : nullptr;
    if (!stage) return;
    auto toView = tabs[static_cast<std::size_t>(toIndex)]->view();
    // Just above the leaving view, so the tab bar stays on top of both.
    stage->insertSubviewAbove(toView, fromView);

    const kit::CGFloat width = kit::UIScreen::main().bounds().width();
    // On a screen 390 wide, going from tab 4 to tab 1 gives -390. The new view starts centred at
    // -195 and the old one at 195; both then move by 390, to 195 and 585.
    const kit::CGFloat offset = toIndex > fromIndex ? width : -width;
    toView->setCenter({fromView->center().x + offset, toView->center().y});
    // Touches stay off until the slide ends, so a tap cannot start a second one over half-moved
    // views.
    view()->setUserInteractionEnabled(false);

    std::weak_ptr<MainTabbarViewController> weakSelf = sharedAs<MainTabbarViewController>();
    std::weak_ptr<kit::UIView> weakFrom = fromView;
    kit::UIViewAnimation::animate(
        kSlideDuration, 0, kSpringDamping, kSpringVelocity, kit::UIViewAnimationOptions::curveEaseOut,
        [fromView, toView, offset] {
            fromView->setCenter({fromView->center().x - offset, fromView->center().y});
            toView->setCenter({toView->center().x - offset, toView->center().y});
        },
        [weakSelf, weakFrom, toIndex](bool) {
            // The leaving view is taken out even if the controller has gone in the meantime.
            if (auto leaving = weakFrom.lock()) leaving->removeFromSuperview();
            auto self = weakSelf.lock();
            if (!self) return;
            self->setSelectedIndex(toIndex);
            if (auto root = self->viewIfLoaded()) root->setUserInteractionEnabled(true);
        });
}

// The hooks without a tab bar argument look up the current one each time they run, so they go on
// working after the root is rebuilt.
void installCartTabHooks() {
    auto& hooks = ShellHooks::shared();
    hooks.setCartBadge = [](const std::optional<std::string>& badge) {
        auto tabs = rootTabBar();
        if (!tabs || tabs->tabBar()->items().empty()) return;
        tabs->tabBar()->items().front()->setBadgeValue(badge);
    };
    hooks.goToCartTab = [] {
        if (auto tabs = rootTabBar()) tabs->GoToCartTab();
    };
    hooks.animateToTab = [](kit::UITabBarController& tabs, int index) {
        if (auto* main = dynamic_cast<MainTabbarViewController*>(&tabs)) main->animateToTab(index);
    };
    hooks.goToProfileTab = [](kit::UITabBarController& tabs) {
        auto* main = dynamic_cast<MainTabbarViewController*>(&tabs);
        if (main) main->GoToProfileTab();
        // Tells whether this was the main tab bar, not whether a slide ran: it is true even when
        // the profile tab is already selected.
        return main != nullptr;
    };
}

}  // namespace app
