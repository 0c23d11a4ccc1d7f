/*
 * Exercises the app delegate from launch to root change: the look and services it sets up, the
 * push identifiers it stores, the opened messages it keeps or routes, the return from the
 * background, the shell hooks and the orientation lock. Each test starts from a reset platform
 * with a new delegate installed as the shared one. It then drives that delegate directly or
 * through the application and the push service, and reads results from platform singletons, shop
 * settings and the current customer. Settings are written before launch(), and queued run-loop
 * work is pumped before its result is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "net/JSON.h"
#include "product/NewProductDetailsViewController.h"
#include "services/AlertSheetController.h"
#include "services/CrashReporter.h"
#include "services/Effects.h"
#include "services/PushNotificationService.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/AppUtility.h"
#include "shell/MainTabbarViewController.h"
#include "shell/RightMenuViewController.h"
#include "shell/SplashViewController.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/HexColor.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIControl.h"
#include "uikit/UIDevice.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using UIColorExt::my;

// Returns a reference into the shared globals, so an assignment through it changes what the
// delegate reads during launch().
ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// Dereferences the lookup without a check, so the name must already resolve to a face; the look
// test registers Test-Medium before using it here.
kit::UIFont face(const char* name, double size) {
    return *kit::UIFont::named(name, size);
}

// An item with no attributes for the normal state falls back to an empty set, so a missing style
// shows up as a failed comparison and not as a bad dereference.
std::optional<kit::UIFont> normalFont(const kit::UIBarItem& item) {
    return item.titleTextAttributes(kit::UIControlState::normal).value_or(kit::TextAttributes{}).font;
}

// A product message as the shop's push service sends it.
kit::JSON productMessage(int id) {
    // The record sits under the key that "type" names: productMessage(31) gives
    // {"type":"product","product":{"id":31}}.
    return kit::JSON::object({{"type", "product"}, {"product", kit::JSON::object({{"id", id}})}});
}

// Stands in for the side menu. Neither override calls the base class, so a test can count the
// delegate's calls without any navigation taking place.
class HomeCounter : public RightMenuViewController {
  public:
    void showHome() override { ++homes; }
    void ReloadMenuData() override { ++reloads; }
    int homes = 0;
    int reloads = 0;
};

class AppDelegateTest : public ::testing::Test {
  protected:
    // Table tests call this again for each row, so it has to rebuild everything a row can change:
    // the platform first, then the delegate, then the captured console. Without the clear, a row
    // would also see the lines logged by the rows before it.
    void SetUp() override {
        kit::testing::resetPlatform();
        delegate_ = std::make_shared<AppDelegate>();
        AppDelegate::setShared(delegate_);
        console_.clear();
        // The sink receives a view of the line, so the text is copied into console_ to outlast the
        // call.
        kit::Console::setSink([this](std::string_view line) { console_.emplace_back(line); });
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Calls the delegate itself and does not go through the application. A refused launch is
    // recorded as a failure, but the test runs on. Null options mean a plain start; otherwise the
    // caller keeps the options alive during the call.
    void launch(const kit::LaunchOptions* options = nullptr) {
        EXPECT_TRUE(delegate_->didFinishLaunchingWithOptions(kit::UIApplication::shared(), options));
    }

    // The label's face once the label proxies have styled it.
    static std::string styledFace(const char* startFace) {
        auto label = kit::make<kit::UILabel>();
        label->setFont(face(startFace, 14));
        // The starting face must be set before the proxies are applied, because the tests check
        // which face each starting face is turned into.
        kit::UIAppearance::apply(*label);
        return label->font().fontName();
    }

    // The page on top of the selected tab's stack, when the tab bar is the root's centre.
    std::shared_ptr<NewProductDetailsViewController> openedProduct() const {
        // Needs a drawer: centerContainer is dereferenced, so call this only after a root has been
        // set up. From there each cast may fail, and the result is null when the centre is not the
        // tab bar, the selected tab is not a stack or its top page is not a product page.
        auto tabs = std::dynamic_pointer_cast<MainTabbarViewController>(
            delegate_->centerContainer->centerViewController());
        if (!tabs) return nullptr;
        auto stack = std::dynamic_pointer_cast<kit::UINavigationController>(tabs->selectedViewController());
        return stack ? std::dynamic_pointer_cast<NewProductDetailsViewController>(stack->topViewController())
                     : nullptr;
    }

    std::shared_ptr<AppDelegate> delegate_;
    std::vector<std::string> console_;
};

// The bar colour decides two things: #FFFFFF gives the default status bar and the second colour as
// tab tint, while #102030 gives light status text and the bar colour as tint. The other
// expectations are the same for both rows.
TEST_F(AppDelegateTest, Launch_ByNavigationBarColour_SetsThePersianLookAndStatusBar) {
    struct Case {
        const char* name;
        const char* appColor;
        kit::UIStatusBarStyle statusBar;
        my tabTint;
    } cases[] = {
        {"light bar: dark status text, second colour tint", "#FFFFFF", kit::UIStatusBarStyle::defaultStyle,
         my::secondColor},
        {"dark bar: light status text, bar colour tint", "#102030", kit::UIStatusBarStyle::lightContent,
         my::navigtionbar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so the first row resets twice; for the
        // second row this call drops the colours and the delegate of the first.
        SetUp();
        kit::UIFont::registerFace("Test-Medium");
        settings().APPColor = c.appColor;
        settings().APPSecondColor = "#C0A080";
        // Starts from English so that the fa-IR check below proves that launch changes the
        // language.
        kit::Localize::setCurrentLanguage("en");

        launch();

        EXPECT_EQ(kit::Localize::currentLanguage(), "fa-IR");
        EXPECT_EQ(kit::UIApplication::shared().statusBarStyle(), c.statusBar);
        // The two starting faces show that weight is kept when the family changes: the plain
        // system face becomes IRANSans, the Medium face becomes IRANSans-bold.
        EXPECT_EQ(styledFace(".SystemUI"), "IRANSans");
        EXPECT_EQ(styledFace("Test-Medium"), "IRANSans-bold");
        auto alert = kit::make<kit::AlertSheetController>("t", "m", kit::AlertSheetStyle::alert);
        EXPECT_EQ(alert->titleLabel()->font(), UIFontExt::smallFont());

        // This bar, like the controls made below, is created after launch and never shown, so the
        // values read from it must already be present on a new control.
        auto bar = kit::make<kit::UINavigationBar>();
        EXPECT_EQ(bar->barTintColor(), UIColorExt::color(my::navigtionbar));
        // Fatal on failure, because the next two checks dereference the attributes.
        ASSERT_TRUE(bar->titleTextAttributes());
        EXPECT_EQ(bar->titleTextAttributes()->font, face("IRANSans-bold", 11));
        // The title takes APPSecondColor in both rows, unlike the tab tint, which switches with
        // the bar colour.
        EXPECT_EQ(bar->titleTextAttributes()->foregroundColor, kit::HexColor::color("#C0A080"));
        auto button = kit::make<kit::UIBarButtonItem>();
        EXPECT_EQ(normalFont(*button), face("IRANSans", 11));

        auto tabBar = kit::make<kit::UITabBar>();
        EXPECT_EQ(tabBar->backgroundColor(), kit::UIColor::white());
        EXPECT_EQ(tabBar->tintColor(), UIColorExt::color(c.tabTint));
        auto item = kit::make<kit::UITabBarItem>();
        EXPECT_EQ(normalFont(*item), face("IRANSans-bold", 8));
    }
}

TEST_F(AppDelegateTest, Launch_StartsServicesAndLeavesTheSplashToTheWindow) {
    // Set before launch, which hands the id to the push service.
    settings().PushServiceAppId = "0c1d2e3f-0000-4000-8000-00000000abcd";

    launch();

    auto& push = kit::PushNotificationService::shared();
    EXPECT_TRUE(push.isStarted());
    EXPECT_EQ(push.applicationId(), "0c1d2e3f-0000-4000-8000-00000000abcd");
    EXPECT_TRUE(kit::CrashReporter::isStarted());
    std::vector<std::string> kinds;
    for (const auto& effect : kit::Effects::shared().entries()) kinds.push_back(effect.kind);
    // Compares the whole list, so the push service must start before the crash reporter and any
    // further recorded effect fails the test.
    EXPECT_EQ(kinds, (std::vector<std::string>{"push.start", "reporter.start"}));
    ASSERT_TRUE(delegate_->mainStoryboard);
    EXPECT_EQ(delegate_->mainStoryboard->name(), "Main");
    EXPECT_TRUE(kit::UIStoryboard::hasScene("Main", "MainTabbarViewController"));
    // Here the hooks are only checked for being installed. What the drawer, menu and lock hooks do
    // when called is covered by RootHooks_ReachTheDelegatesDrawerMenuAndLock.
    EXPECT_TRUE(ShellHooks::shared().setCartBadge) << "the cart's badge reaches the tab bar";
    EXPECT_TRUE(ShellHooks::shared().showBanner) << "the cart's banners are shown";
    EXPECT_TRUE(ShellHooks::shared().sideDrawer && ShellHooks::shared().sideMenu)
        << "the base screens reach the drawer";
    EXPECT_TRUE(ShellHooks::shared().reloadSideMenu) << "the wallet credit reaches the menu";
    EXPECT_TRUE(ShellHooks::shared().showHome && ShellHooks::shared().lockOrientation)
        << "the bank's page reaches the menu and the lock";
    // Launch replaces the system font too, so text that asks for it without naming a face still
    // gets IRANSans.
    EXPECT_EQ(kit::UIFont::systemFont(12)->fontName(), "IRANSans");

    ASSERT_TRUE(delegate_->window());
    auto initial =
        std::dynamic_pointer_cast<kit::UINavigationController>(delegate_->window()->rootViewController());
    ASSERT_TRUE(initial);
    EXPECT_TRUE(std::dynamic_pointer_cast<SplashViewController>(initial->topViewController()));
    // Launch ends on the splash; the drawer exists only once SetupMenu or SetupMenuForceLogin has
    // built a root.
    EXPECT_FALSE(delegate_->centerContainer);

    // Gives the run loop a turn so that the push service's identifiers can arrive. Settings and
    // customer must then hold the same id.
    kit::RunLoop::main().pump();
    EXPECT_EQ(settings().DeviceId, kit::PushNotificationService::localUserId());
    EXPECT_EQ(currentCustomer().DeviceId, settings().DeviceId);
}

// Calls the handler without a launch, so nothing but these arguments can set the ids. The
// 20-character token is logged as its first four characters and three asterisks, while the
// three-character token is replaced by the asterisks entirely.
TEST_F(AppDelegateTest, Identifiers_OnlyAUserIdIsStoredInMemory_TheTokenIsLoggedMasked) {
    struct Case {
        const char* name;
        std::optional<std::string> userId;
        std::optional<std::string> token;
        const char* deviceId;
        std::vector<std::string> console;
    } cases[] = {
        {"id and token", "u-1", "f3a9c07e5b8d41a2c6e0", "u-1", {"push userId: u-1", "push token: f3a9***"}},
        {"a short token shows none of it", "u-1", "t-1", "u-1", {"push userId: u-1", "push token: ***"}},
        {"id alone", "u-2", std::nullopt, "u-2", {"push userId: u-2"}},
        {"token alone changes nothing", std::nullopt, "t-3", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A customer with an id is in memory, so the check that nothing is saved is made with a
        // record that could have been written.
        currentCustomer().id = 9;

        delegate_->handleIdentifiers(c.userId, c.token);

        EXPECT_EQ(settings().DeviceId, c.deviceId);
        EXPECT_EQ(currentCustomer().DeviceId, c.deviceId);
        // Compares the complete log of this row, so a line holding the full token would fail it as
        // well.
        EXPECT_EQ(console_, c.console);
        EXPECT_FALSE(kit::UserDefaults::standard().dictionary("user")) << "nothing is saved";
    }
}

TEST_F(AppDelegateTest, Identifiers_ArrivingAfterALogin_UpdateTheSignedInCustomer) {
    launch();
    // Lets the identifiers from startup arrive first. The one provided below is then a later
    // delivery, which shows that the delegate keeps listening after the first.
    kit::RunLoop::main().pump();
    currentCustomer().id = 12;

    kit::PushNotificationService::shared().provideIds("later-id", std::nullopt);

    EXPECT_EQ(currentCustomer().DeviceId, "later-id");
    EXPECT_EQ(settings().DeviceId, "later-id");
}

// NotificationData is the one slot for an opened message. It stays filled while no tab bar can
// show the message and is emptied once the message has been routed.
TEST_F(AppDelegateTest, OpenedMessage_ByRoot_RoutesAtOnceOnlyUnderTheTabBar) {
    enum class Root { none, forcedLogin, tabBar };
    struct Case {
        const char* name;
        Root root;
        bool routed;
    } cases[] = {
        {"no root yet", Root::none, false},
        {"forced-login root", Root::forcedLogin, false},
        {"tab-bar root", Root::tabBar, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        launch();
        // A row with Root::none calls neither setup method and stays on the splash that launch
        // installed.
        if (c.root == Root::forcedLogin) delegate_->SetupMenuForceLogin();
        if (c.root == Root::tabBar) delegate_->SetupMenu();
        // Lets the new root finish appearing before the message comes, so the row tests delivery
        // under an existing root and not the check made on appearance.
        kit::RunLoop::main().runUntilIdle();

        kit::PushNotificationService::shared().deliverOpened(productMessage(31));
        kit::RunLoop::main().runUntilIdle();

        EXPECT_EQ(delegate_->NotificationData.has_value(), !c.routed);
        // openedProduct() dereferences the drawer, which the row without a root does not have.
        if (c.root == Root::tabBar) {
            auto page = openedProduct();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->product->id, 31);
        }
    }
}

// The slot holds one message and is no queue: id 2 overwrites id 1 before any tab bar exists, so
// product 1 is never opened.
TEST_F(AppDelegateTest, OpenedMessage_TwoBeforeTheRoot_OnlyTheSecondIsRoutedWhenTheTabBarAppears) {
    launch();
    kit::PushNotificationService::shared().deliverOpened(productMessage(1));
    kit::PushNotificationService::shared().deliverOpened(productMessage(2));
    ASSERT_TRUE(delegate_->NotificationData);
    EXPECT_EQ((*delegate_->NotificationData)["product"]["id"].intValue(), 2);

    // The tab bar looks for a pending message when it appears, so building the root is enough to
    // open product 2 and empty the slot.
    delegate_->SetupMenu();
    kit::RunLoop::main().runUntilIdle();

    EXPECT_FALSE(delegate_->NotificationData);
    auto page = openedProduct();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product->id, 2);
}

TEST_F(AppDelegateTest, OpenedMessage_WithoutData_StillReplacesThePendingOne) {
    launch();
    kit::PushNotificationService::shared().deliverOpened(productMessage(1));
    kit::PushNotificationService::shared().deliverOpened(std::nullopt);

    // A message without data is stored as a JSON null, which differs from an empty slot: the
    // optional has a value, and message 1 is gone.
    ASSERT_TRUE(delegate_->NotificationData);
    EXPECT_TRUE(delegate_->NotificationData->isNull());
}

TEST_F(AppDelegateTest, OpenedMessage_ThatLaunchedTheApp_WaitsForTheTabBar) {
    // The message comes in through the launch options, under the push service's own key, and
    // deliverOpened is never called.
    kit::LaunchOptions options{{kit::PushNotificationService::launchMessageKey, productMessage(5)}};
    launch(&options);
    kit::RunLoop::main().runUntilIdle();

    ASSERT_TRUE(delegate_->NotificationData);
    EXPECT_EQ((*delegate_->NotificationData)["product"]["id"].intValue(), 5);
}

// A lastOrderId of 0 means that no order is pending. Both conditions must hold, so each of the
// last two rows takes one of them away.
TEST_F(AppDelegateTest, BecomeActive_ShowsHomeOnlyWithAPendingOrderAndAMenu) {
    struct Case {
        const char* name;
        std::int64_t lastOrderId;
        bool menu;
        int homes;
    } cases[] = {
        {"pending order, menu", 77, true, 1},
        {"pending order, splash still loading", 77, false, 0},
        {"no order", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The counter is made in every row, even when it is not attached, so that a count of 0 can
        // be read from it afterwards.
        auto menu = kit::make<HomeCounter>();
        if (c.menu) delegate_->menuViewContorller = menu;
        currentCustomer().lastOrderId = c.lastOrderId;

        delegate_->applicationDidBecomeActive(kit::UIApplication::shared());

        EXPECT_EQ(menu->homes, c.homes);
    }
}

// Back from the bank's page: home comes forward and runs its check, also when it was in front already and so
// does not appear again; a screen presented over the tab bar keeps the order for later.
TEST_F(AppDelegateTest, Return_WithAnOrder_TheHomeCheckRunsOnceHomeIsInFront) {
    enum class Before { homeInFront, cartTab, screenOverTheTabs };
    const struct {
        const char* name;
        Before before;
        std::int64_t left;
    } cases[] = {
        {"home in front", Before::homeInFront, 0},
        {"cart tab selected", Before::cartTab, 0},
        {"a screen over the tabs", Before::screenOverTheTabs, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        launch();
        delegate_->SetupMenu();
        kit::RunLoop::main().runUntilIdle();
        auto tabs = std::dynamic_pointer_cast<MainTabbarViewController>(
            delegate_->centerContainer->centerViewController());
        ASSERT_TRUE(tabs);
        if (c.before == Before::cartTab) tabs->setSelectedIndex(0);
        if (c.before == Before::screenOverTheTabs) tabs->present(kit::make<kit::UIViewController>(), false);
        kit::RunLoop::main().runUntilIdle();

        auto& application = kit::UIApplication::shared();
        // launch() calls the delegate directly, so the application is given its delegate here;
        // otherwise the background and foreground changes would not reach it.
        application.setDelegate(delegate_);
        application.enterBackground();
        // Set after home has appeared and settled, so that earlier appearance cannot clear the
        // order. No run-loop turn follows enterForeground either: the check must have run by the
        // time it returns.
        currentCustomer().lastOrderId = 57;
        application.enterForeground();

        EXPECT_EQ(currentCustomer().lastOrderId, c.left);
        // Home is the last tab and is selected in all three rows, including the one where a
        // covering screen holds the check back.
        EXPECT_EQ(tabs->selectedIndex(), static_cast<int>(tabs->viewControllers().size()) - 1)
            << "home selected";
    }
}

TEST_F(AppDelegateTest, RootHooks_ReachTheDelegatesDrawerMenuAndLock) {
    // Installed while the delegate has no root, yet the same hooks find the drawer assigned
    // further down. They look the delegate's state up on each call and do not capture it.
    installRootHooks();
    const auto& hooks = ShellHooks::shared();
    EXPECT_FALSE(hooks.sideDrawer()) << "no root yet";
    EXPECT_FALSE(hooks.sideMenu(kit::DrawerSide::right));
    // With no menu set, both calls must simply do nothing.
    hooks.reloadSideMenu();
    hooks.showHome();

    auto left = kit::make<HomeCounter>();
    auto right = kit::make<HomeCounter>();
    // The centre is a plain controller, which shows that these hooks need the drawer but not the
    // tab bar.
    delegate_->centerContainer =
        kit::make<kit::SideDrawerController>(kit::make<kit::UIViewController>(), left, right);
    delegate_->menuViewContorller = right;
    EXPECT_EQ(hooks.sideDrawer(), delegate_->centerContainer);
    EXPECT_EQ(hooks.sideMenu(kit::DrawerSide::left), left);
    EXPECT_EQ(hooks.sideMenu(kit::DrawerSide::right), right);
    hooks.reloadSideMenu();
    hooks.showHome();
    EXPECT_EQ(right->reloads, 1);
    EXPECT_EQ(right->homes, 1);
    EXPECT_EQ(left->reloads + left->homes, 0) << "only the delegate's menu";
    hooks.lockOrientation(kit::UIInterfaceOrientationMask::all);
    EXPECT_EQ(delegate_->orientationLock, kit::UIInterfaceOrientationMask::all);
    hooks.loginSuccessful();  // no window yet
    delegate_->setWindow(kit::make<kit::UIWindow>());
    hooks.loginSuccessful();
    EXPECT_EQ(delegate_->window()->tintColor(), UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));

    // The fixture still owns the delegate and its drawer, so the empty answer below comes from
    // clearing the shared delegate and not from its destruction.
    AppDelegate::setShared(nullptr);
    EXPECT_FALSE(hooks.sideDrawer()) << "no delegate";
    hooks.reloadSideMenu();
    EXPECT_EQ(right->reloads, 1);
}

TEST_F(AppDelegateTest, Orientations_FollowTheLockThatAppUtilitySets) {
    // The application asks its delegate for the allowed orientations, so without this line the
    // lock would have no effect on the values read below.
    kit::UIApplication::shared().setDelegate(delegate_);
    auto& application = kit::UIApplication::shared();
    EXPECT_EQ(application.supportedInterfaceOrientations(), kit::UIInterfaceOrientationMask::portrait);

    AppUtility::lockOrientation(kit::UIInterfaceOrientationMask::all);
    // The mask has one bit per orientation: portrait 2, upside down 4 and the two landscapes 8 and
    // 16, which add up to 30. Portrait alone gives the 2 expected later.
    EXPECT_EQ(application.supportedInterfaceOrientations(), 30u);

    // Turns the device to landscape first, so that ending in portrait proves the second argument
    // rotates it as well as narrowing the lock.
    kit::UIDevice::current().setOrientation(kit::UIDeviceOrientation::landscapeLeft);
    AppUtility::lockOrientation(kit::UIInterfaceOrientationMask::portrait,
                                kit::UIInterfaceOrientation::portrait);
    EXPECT_EQ(application.supportedInterfaceOrientations(), 2u);
    EXPECT_EQ(kit::UIDevice::current().orientation(), kit::UIDeviceOrientation::portrait);
}

}  // namespace
}  // namespace app
