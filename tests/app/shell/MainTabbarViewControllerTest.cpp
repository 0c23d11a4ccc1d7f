/*
 * Exercises the main tab bar inside a side drawer: which tabs it builds, how it slides between
 * them, how it opens a pending push message and how the cart reaches it through shell hooks. The
 * fixture registers the scenes and a shared delegate, and showTabBar() puts the drawer on screen.
 * Mode switches are written before that call, because the tabs are built from them. The delegate
 * links the parts: its centerContainer leads the hooks to the tab bar and its NotificationData
 * holds the message to open. Timed slides move only when a test advances the run loop's clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountScenes.h"
#include "app/ui/LocalizationTable.h"
#include "cart/ShoppingCart.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "content/SingleRSSPostViewController.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "home/HomeScenes.h"
#include "models/ProductsModel.h"
#include "net/HTTPClient.h"
#include "net/JSON.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductScenes.h"
#include "services/Reachability.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "shell/ShellScenes.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIViewAnimation.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using Strings = std::vector<std::string>;

// Returns a reference into the shared globals, so tests change the shop's mode by assigning
// through it.
ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// Runs the work that is ready now. Tests that need a slide to end advance the clock by its half
// second instead.
void settle() {
    kit::RunLoop::main().runUntilIdle();
}

class MainTabbarViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Reports the network as reachable for every host, so the pages loaded by the tabs do not
        // depend on the connection of the machine running the tests.
        kit::Reachability::setSource([](const std::string&) -> std::optional<std::uint32_t> {
            return kit::ReachabilityFlags::reachable;
        });
        // Scenes are registered after the reset and before any test body, since makeTabBar() and
        // the pages pushed later are found by their storyboard names.
        registerHomeScenes();
        registerCatalogueScenes();
        registerProductScenes();
        registerCheckoutScenes();
        registerContentScenes();
        registerScreenScenes();
        registerAccountScenes();
        registerTabBarScenes();
        delegate = std::make_shared<AppDelegate>();
        AppDelegate::setShared(delegate);
        // The default is the full shop with five tabs: cart 0, profile 1, products 2, categories 3
        // and home 4. Bare indexes in the tests below refer to this layout unless a test changes
        // the mode.
        settings().plugins_catalog_mode = false;
        settings().zephlon_categories_is_visible = true;
    }

    // Builds the tab bar without showing it, which the test for a tab bar that is not on screen
    // relies on.
    static std::shared_ptr<MainTabbarViewController> makeTabBar() {
        return kit::UIStoryboard("Main").instantiateViewController<MainTabbarViewController>(
            "MainTabbarViewController");
    }

    // On screen as the centre of the side drawer, the way the root builder installs it.
    void showTabBar() {
        // A pending message must be in the delegate before this call, because the tab bar looks
        // for one as it appears, and settle() lets that finish before returning. The drawer is
        // also stored in the delegate, where the cart hooks search for the tab bar.
        tabs = makeTabBar();
        drawer = kit::make<kit::SideDrawerController>(tabs, nullptr, nullptr);
        delegate->centerContainer = drawer;
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(drawer);
        window->makeKeyAndVisible();
        settle();
    }

    // Gives null when the tab is not a navigation stack. An index outside the tabs throws from
    // at(), and so does a negative one, which the cast turns into a huge value.
    std::shared_ptr<kit::UINavigationController> tab(int index) const {
        return std::dynamic_pointer_cast<kit::UINavigationController>(
            tabs->viewControllers().at(static_cast<std::size_t>(index)));
    }

    Strings titles() const {
        Strings result;
        // An untitled tab gets a placeholder, so it keeps its place in the list and the comparison
        // shows where the title is missing.
        for (const auto& item : tabs->tabBar()->items()) result.push_back(item->title().value_or("<none>"));
        return result;
    }

    Strings rootClasses() const {
        Strings result;
        for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i) {
            auto navigation = tab(static_cast<int>(i));
            // The front of a stack is its root page, so the result stays the same when a message
            // has pushed another page on top.
            result.push_back(navigation ? navigation->viewControllers().front()->className()
                                        : "<not a stack>");
        }
        return result;
    }

    // A size of 1 means that just the root page is there; each opened message adds one. The tab
    // must be a stack, as the cast is not checked.
    std::size_t stackSize(int index) const { return tab(index)->viewControllers().size(); }

    std::shared_ptr<AppDelegate> delegate;
    // Null until showTabBar() runs or a test assigns makeTabBar() itself.
    std::shared_ptr<MainTabbarViewController> tabs;
    std::shared_ptr<kit::SideDrawerController> drawer;
    std::shared_ptr<kit::UIWindow> window;
};

// Tabs by catalog mode and the categories switch.

struct LayoutCase {
    const char* name;
    bool catalog;
    bool categories;
    Strings titles;
    // Runs parallel to titles, one root class per tab, and its length is also the expected number
    // of tabs.
    Strings roots;
};

class MainTabbarLayoutTest : public MainTabbarViewControllerTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

// The switches are set before showTabBar(), which builds the tabs from them. Catalog mode removes
// the cart tab and the categories switch removes the categories tab, independently of each other.
TEST_P(MainTabbarLayoutTest, Load_ByModeAndCategorySwitch_KeepsTheTabsInOrderAndOpensOnHome) {
    const LayoutCase& c = GetParam();
    settings().plugins_catalog_mode = c.catalog;
    settings().zephlon_categories_is_visible = c.categories;
    showTabBar();

    EXPECT_EQ(titles(), c.titles);
    EXPECT_EQ(rootClasses(), c.roots);
    // Tiles and the slideshow make their screens from the stack's storyboard.
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        auto board = tab(static_cast<int>(i))->storyboard();
        EXPECT_EQ(board ? board->name() : "<none>", "Main") << c.roots[i];
    }
    // Home is the last tab in every layout, so the selected index follows the count: 4 of five
    // tabs, 3 of four, 2 of three.
    EXPECT_EQ(tabs->selectedIndex(), static_cast<int>(c.roots.size()) - 1);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), tabs->tabBar()->items().back());
    EXPECT_EQ(tabs->tabBar()->backgroundColor(), kit::UIColor::white());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MainTabbarLayoutTest,
    ::testing::Values(LayoutCase{"Shop",
                                 false,
                                 true,
                                 {"سبد خرید", "پروفایل", "محصولات", "دسته بندی ها", "خانه"},
                                 {"CartViewController", "LoginViewController", "ActivityViewController",
                                  "CategoriesTableViewController", "ExploreViewController"}},
                      LayoutCase{"ShopWithoutCategories",
                                 false,
                                 false,
                                 {"سبد خرید", "پروفایل", "محصولات", "خانه"},
                                 {"CartViewController", "LoginViewController", "ActivityViewController",
                                  "ExploreViewController"}},
                      LayoutCase{"Catalog",
                                 true,
                                 true,
                                 {"پروفایل", "محصولات", "دسته بندی ها", "خانه"},
                                 {"LoginViewController", "ActivityViewController",
                                  "CategoriesTableViewController", "ExploreViewController"}},
                      LayoutCase{"CatalogWithoutCategories",
                                 true,
                                 false,
                                 {"پروفایل", "محصولات", "خانه"},
                                 {"LoginViewController", "ActivityViewController", "ExploreViewController"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(MainTabbarViewControllerTest, Load_InEnglish_TitlesComeFromTheTable) {
    // The Persian titles are the lookup keys. The table and the language are in place before the
    // tab bar loads, since the titles are fetched then. Catalog mode without categories leaves
    // three tabs, so three entries are enough.
    testing::LocalizationTable table({{"پروفایل", "Profile"}, {"محصولات", "Products"}, {"خانه", "Home"}});
    testing::LocalizationTable::speak("en");
    settings().plugins_catalog_mode = true;
    settings().zephlon_categories_is_visible = false;
    showTabBar();
    EXPECT_EQ(titles(), (Strings{"Profile", "Products", "Home"}));
}

// The slide between tabs.

struct SlideCase {
    const char* name;
    int from;
    int to;
    // Negative moves the old page to the left, positive to the right.
    double leavingShift;  // in screen widths
};

class MainTabbarSlideTest : public MainTabbarViewControllerTest,
                            public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MainTabbarSlideTest, AnimateToTab_SlidesByDirectionAndSelectsWhenTheSlideEnds) {
    const SlideCase& c = GetParam();
    showTabBar();
    tabs->setSelectedIndex(c.from);
    // Puts the starting tab's view into the hierarchy; the superview read below is where both
    // pages meet during the slide.
    settle();
    auto leaving = tab(c.from)->view();
    auto stage = leaving->superview();
    ASSERT_NE(stage, nullptr);
    // Taken before the slide, because animateToTab changes the centre at once.
    const double startX = leaving->center().x;
    const double width = kit::UIScreen::main().bounds().width();
    // Drops what was recorded while the tab bar was set up, so that the single record expected
    // below is the slide.
    kit::UIViewAnimation::clearRecordedAnimations();

    tabs->animateToTab(c.to);

    auto coming = tab(c.to)->view();
    EXPECT_EQ(coming->superview(), stage);
    // The last subview is drawn in front, so the incoming page must be inserted below the tab bar.
    EXPECT_EQ(stage->subviews().back(), tabs->tabBar()) << "the tab bar stays in front of the slide";
    // The views already hold their final positions although no time has passed; the record carries
    // the timing. From tab 0 to 3 the old page ends one screen width left of startX, from 4 to 1
    // one width right of it, and the new page ends exactly at startX.
    EXPECT_DOUBLE_EQ(leaving->center().x, startX + c.leavingShift * width);
    EXPECT_DOUBLE_EQ(coming->center().x, startX);
    const auto& records = kit::UIViewAnimation::recordedAnimations();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0].duration, 0.5);
    EXPECT_DOUBLE_EQ(records[0].delay, 0);
    EXPECT_EQ(records[0].springDamping, 1.0);
    EXPECT_EQ(records[0].springVelocity, 0.0);
    EXPECT_EQ(records[0].options, kit::UIViewAnimationOptions::curveEaseOut);

    // Just before the end the old tab is still selected and interaction is off. Selection changes
    // on completion, so code that needs the new index must wait for the slide.
    kit::RunLoop::main().advance(0.49);
    EXPECT_EQ(tabs->selectedIndex(), c.from);
    EXPECT_FALSE(tabs->view()->isUserInteractionEnabled());
    // simulateTapTab returns a value when the tap is refused and nothing when it is accepted.
    EXPECT_TRUE(tabs->simulateTapTab(c.from).has_value()) << "taps wait for the slide";

    // Completes the half second: the new tab is selected, touches work again and the old page's
    // view has left the hierarchy.
    kit::RunLoop::main().advance(0.01);
    EXPECT_EQ(tabs->selectedIndex(), c.to);
    EXPECT_TRUE(tabs->view()->isUserInteractionEnabled());
    EXPECT_EQ(leaving->superview(), nullptr);
    EXPECT_EQ(coming->superview(), stage);
}

INSTANTIATE_TEST_SUITE_P(Directions, MainTabbarSlideTest,
                         ::testing::Values(SlideCase{"ToHigherIndex", 0, 3, -1},
                                           SlideCase{"ToLowerIndex", 4, 1, +1}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainTabbarViewControllerTest, AnimateToTab_SelectedOrOutsideIndex_DoesNothing) {
    showTabBar();
    const auto subviews = tabs->view()->subviews().size();
    // Index 4 is the tab already selected, and -1 and 5 lie just outside the valid range of 0 to
    // 4.
    for (int index : {4, -1, 5}) {
        SCOPED_TRACE(index);
        kit::UIViewAnimation::clearRecordedAnimations();
        tabs->animateToTab(index);
        // Waits longer than a slide lasts, so a selection made late by a completion would be
        // noticed too.
        kit::RunLoop::main().advance(1);
        EXPECT_TRUE(kit::UIViewAnimation::recordedAnimations().empty());
        EXPECT_EQ(tabs->selectedIndex(), 4);
        EXPECT_TRUE(tabs->view()->isUserInteractionEnabled());
        // An unchanged count shows that no incoming page was inserted, even one without an
        // animation.
        EXPECT_EQ(tabs->view()->subviews().size(), subviews);
    }
}

TEST_F(MainTabbarViewControllerTest, AnimateToTab_SelectedTabNotOnScreen_DoesNothing) {
    tabs = makeTabBar();  // never shown: no view is in a superview
    // Read from the tab bar and not assumed, because this test makes no claim about which tab is
    // selected before it is shown.
    const int selected = tabs->selectedIndex();
    tabs->animateToTab(1);
    kit::RunLoop::main().advance(1);
    EXPECT_TRUE(kit::UIViewAnimation::recordedAnimations().empty());
    EXPECT_EQ(tabs->selectedIndex(), selected);
    // The call must give up before it asks for the target page's view, since that alone would load
    // it.
    EXPECT_FALSE(tabs->viewControllers().at(1)->isViewLoaded());
}

TEST_F(MainTabbarViewControllerTest, TapOnTab_SlidesAndSelects_OtherControllerIsRefused) {
    showTabBar();
    // The tabs' own loading covers, and their removal when the replies come, are not the slide.
    const auto settleLoads = [] {
        // A failed assertion leaves just this lambda, and the test body goes on. Records are
        // cleared last, after the replies have been handled, so that their animations are not
        // counted.
        ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        kit::RunLoop::main().runUntilIdle();
        kit::UIViewAnimation::clearRecordedAnimations();
    };
    settleLoads();
    EXPECT_FALSE(tabs->simulateTapTab(2).has_value());
    // Unlike animateToTab, a tap selects the tab at once while the slide is still running; after
    // the half second the selection must be unchanged.
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(kit::UIViewAnimation::recordedAnimations().size(), 1u);
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_TRUE(tabs->view()->isUserInteractionEnabled());

    // The newly opened tab may have started loads of its own, and the first slide is still on
    // record, so both are cleared before the next tap.
    settleLoads();
    EXPECT_FALSE(tabs->simulateTapTab(2).has_value()) << "the selected tab is accepted without a slide";
    EXPECT_TRUE(kit::UIViewAnimation::recordedAnimations().empty());

    // This stack is a valid controller but not one of the tab bar's own, so it has no index to
    // slide to.
    auto outsider = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
    EXPECT_FALSE(tabs->shouldSelect(*tabs, outsider));
}

// Other screens switching tabs.

struct GoToCase {
    const char* name;
    bool catalog;
    bool cart;  // GoToCartTab, else GoToProfileTab
    int selectedAfter;
};

class MainTabbarGoToTest : public MainTabbarViewControllerTest,
                           public ::testing::WithParamInterface<GoToCase> {};

// The target is found by mode and not by a fixed index. Without a cart tab, profile moves from 1
// to 0, and a request for the cart leaves home selected, which is index 3 of the four catalog
// tabs.
TEST_P(MainTabbarGoToTest, GoTo_ByMode_EndsOnItsTab) {
    const GoToCase& c = GetParam();
    settings().plugins_catalog_mode = c.catalog;
    showTabBar();
    if (c.cart) {
        tabs->GoToCartTab();
    } else {
        tabs->GoToProfileTab();
    }
    // Long enough for a slide to end; before that the old index would still be reported.
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(tabs->selectedIndex(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainTabbarGoToTest,
                         ::testing::Values(GoToCase{"ProfileInShop", false, false, 1},
                                           GoToCase{"ProfileInCatalog", true, false, 0},
                                           GoToCase{"CartInShop", false, true, 0},
                                           GoToCase{"CartInCatalogStaysHome", true, true, 3}),
                         [](const ::testing::TestParamInfo<GoToCase>& info) {
                             return std::string(info.param.name);
                         });

// Opened push messages.

struct RouteCase {
    const char* name;
    kit::JSON payload;
    std::string pushed;  // class name; empty when nothing opens
    // Compared for product and post pages; rows that open nothing do not use it.
    std::int64_t recordId;
};

class MainTabbarRouteTest : public MainTabbarViewControllerTest,
                            public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MainTabbarRouteTest, CheckForNotification_ByPayload_PushesItsPageOnTheSelectedTabOnce) {
    const RouteCase& c = GetParam();
    showTabBar();
    // A tab other than home is selected, so the test can tell the selected tab from a fixed one.
    tabs->setSelectedIndex(0);  // the cart tab
    settle();
    // Set once the tab bar is on screen, because its appearance would already have consumed the
    // message and the explicit call would find nothing.
    delegate->NotificationData = c.payload;

    tabs->CheckForNotification();
    settle();

    EXPECT_FALSE(delegate->NotificationData.has_value()) << "the payload is consumed whatever it holds";
    // The other tabs keep their root page alone, so the page was pushed on the selected stack and
    // nowhere else.
    for (int index : {1, 2, 3, 4}) EXPECT_EQ(stackSize(index), 1u) << "tab " << index;
    if (c.pushed.empty()) {
        EXPECT_EQ(stackSize(0), 1u);
        return;
    }
    ASSERT_EQ(stackSize(0), 2u);
    auto page = tab(0)->topViewController();
    EXPECT_EQ(page->className(), c.pushed);
    // At most one of these two casts succeeds, and it picks the record to compare. A page with no
    // record at all is a failure, even where the expected id is 0.
    if (auto product = std::dynamic_pointer_cast<NewProductDetailsViewController>(page)) {
        ASSERT_NE(product->product, nullptr);
        EXPECT_EQ(product->product->id, c.recordId);
    }
    if (auto post = std::dynamic_pointer_cast<SingleRSSPostViewController>(page)) {
        ASSERT_NE(post->post, nullptr);
        EXPECT_EQ(post->post->id, c.recordId);
    }

    // The slot is empty now, so a second call must leave the stack at two pages.
    tabs->CheckForNotification();
    settle();
    EXPECT_EQ(stackSize(0), 2u);
}

// The type must match exactly, including its case, and be present: "Product" and a payload with no
// type open nothing. The record may be missing, in which case {"type":"product"} still opens the
// page, with id 0. An array is consumed without being routed.
INSTANTIATE_TEST_SUITE_P(
    Payloads, MainTabbarRouteTest,
    ::testing::Values(
        RouteCase{"Product", kit::JSON::parse(R"({"type":"product","product":{"id":42,"title":"کفش"}})"),
                  "NewProductDetailsViewController", 42},
        RouteCase{"Post", kit::JSON::parse(R"({"type":"post","post":{"id":7,"title":"خبر"}})"),
                  "SingleRSSPostViewController", 7},
        RouteCase{"ProductWithoutRecord", kit::JSON::parse(R"({"type":"product"})"),
                  "NewProductDetailsViewController", 0},
        RouteCase{"OtherType", kit::JSON::parse(R"({"type":"category","category":{"id":3}})"), "", 0},
        RouteCase{"TypeInOtherCase", kit::JSON::parse(R"({"type":"Product","product":{"id":42}})"), "", 0},
        RouteCase{"NoType", kit::JSON::parse(R"({"product":{"id":42}})"), "", 0},
        RouteCase{"NotAnObject", kit::JSON::parse(R"(["product"])"), "", 0}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(MainTabbarViewControllerTest, Appear_WithPendingPayload_OpensItOnHomeAndNotAgainOnReturn) {
    // Set before the tab bar is shown, so its appearance has to find the message without an
    // explicit call. Home is selected then, which is why the page lands on stack 4.
    delegate->NotificationData = kit::JSON::parse(R"({"type":"post","post":{"id":9}})");
    showTabBar();
    ASSERT_EQ(stackSize(4), 2u);
    EXPECT_EQ(tab(4)->topViewController()->className(), "SingleRSSPostViewController");

    // Back from a modal screen: the tab bar appears again with nothing pending.
    tabs->tabBar()->setBackgroundColor(kit::UIColor::black());
    drawer->present(kit::make<kit::UIViewController>(), false);
    settle();
    drawer->dismiss(false);
    settle();
    EXPECT_EQ(tabs->tabBar()->backgroundColor(), kit::UIColor::white());
    EXPECT_EQ(stackSize(4), 2u);
}

TEST_F(MainTabbarViewControllerTest, CheckForNotification_NothingPending_PushesNothing) {
    showTabBar();
    // The delegate has no message at all here, unlike the payload rows that hold one which opens
    // nothing.
    tabs->CheckForNotification();
    settle();
    for (int index = 0; index < 5; ++index) EXPECT_EQ(stackSize(index), 1u);
}

// The cart's hooks.

enum class Root { tabBar, otherCentre, none };

// States whether the hooks are expected to find the tab bar with this root.
struct HookCase {
    const char* name;
    Root root;
    bool reaches;
};

class MainTabbarHookTest : public MainTabbarViewControllerTest,
                           public ::testing::WithParamInterface<HookCase> {};

TEST_P(MainTabbarHookTest, CartHooks_ByRoot_ReachTheTabBarOnlyAsTheDrawerCentre) {
    const HookCase& c = GetParam();
    showTabBar();
    // The root is changed in the delegate alone, after the tab bar is on screen. The tab bar stays
    // visible and alive, so an untouched badge and selection mean that the hooks did not find it
    // through the delegate.
    installCartTabHooks();
    if (c.root == Root::otherCentre) {
        delegate->centerContainer = kit::make<kit::SideDrawerController>(
            kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>()), nullptr, nullptr);
    } else if (c.root == Root::none) {
        delegate->centerContainer = nullptr;
    }

    // The cart screen recomputes the cart (and so its badge) as it appears, so the badge is set after.
    ShellHooks::shared().goToCartTab();
    kit::RunLoop::main().advance(0.5);
    ShellHooks::shared().setCartBadge(std::string("3"));

    // The first item is the cart tab, as the fixture starts in shop mode.
    const auto& badge = tabs->tabBar()->items().front()->badgeValue();
    EXPECT_EQ(badge, c.reaches ? std::optional<std::string>("3") : std::nullopt);
    // When the hook cannot reach the tab bar, the call is ignored and home stays selected at index
    // 4.
    EXPECT_EQ(tabs->selectedIndex(), c.reaches ? 0 : 4);
    if (!c.reaches) return;
    // An empty value removes the badge and does not leave an empty one behind.
    ShellHooks::shared().setCartBadge(std::nullopt);
    EXPECT_FALSE(tabs->tabBar()->items().front()->badgeValue().has_value());
}

INSTANTIATE_TEST_SUITE_P(Roots, MainTabbarHookTest,
                         ::testing::Values(HookCase{"TabBarCentre", Root::tabBar, true},
                                           HookCase{"OtherCentre", Root::otherCentre, false},
                                           HookCase{"NoRoot", Root::none, false}),
                         [](const ::testing::TestParamInfo<HookCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainTabbarViewControllerTest, ProfileTabHook_MovesOnlyTheMainTabBar) {
    showTabBar();
    installCartTabHooks();
    auto other = kit::make<kit::UITabBarController>();
    // The hook is given the controller to move and tells by its result whether that was the main
    // tab bar, so a caller can handle any other controller itself.
    EXPECT_FALSE(ShellHooks::shared().goToProfileTab(*other));
    EXPECT_TRUE(ShellHooks::shared().goToProfileTab(*tabs));
    // The hook returns true when the move starts; the index changes after the slide.
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(tabs->selectedIndex(), 1);
}

// The parameter is the catalog switch: false for the shop, true for catalog mode.
class MainTabbarCartTest : public MainTabbarViewControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainTabbarCartTest, CartAdd_ByMode_BadgesOnlyTheCartTab) {
    const bool catalog = GetParam();
    settings().plugins_catalog_mode = catalog;
    showTabBar();
    // Must come before the item is added, since the cart reports its count through the badge hook.
    // One product gives "1".
    installCartTabHooks();
    ShoppingCart::shared().addItem(
        std::make_shared<ProductsModel>(kit::JSON::parse(R"({"id":5,"title":"کلاه"})")));
    // In catalog mode the first tab is the profile tab.
    EXPECT_EQ(tabs->tabBar()->items().front()->badgeValue(),
              catalog ? std::nullopt : std::optional<std::string>("1"));
}

INSTANTIATE_TEST_SUITE_P(Modes, MainTabbarCartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Catalog" : "Shop");
                         });

}  // namespace
}  // namespace app
