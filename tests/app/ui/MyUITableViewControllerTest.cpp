/*
 * Puts a table screen on a stage and checks what it does on load and appearance: the network check
 * with its offline bar, the closed-hours banner, the menu drawer and the choice of presentation
 * controller. Settings, clock, network state and language are shared, so they are set before the
 * screen appears and reset by the fixture. A probe subclass records calls and passes them on to
 * the real controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseScreenStage.h"
#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "services/BannerMessenger.h"
#include "services/Effects.h"
#include "ui/FullSizePresentationController.h"
#include "ui/HalfSizePresentationController.h"
#include "ui/MyUITableViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UIButton.h"

namespace app {
namespace {

using testing::openingDay;
using testing::range;

// Returns a reference, so what a test writes here is what the screens read.
ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// Recognises the bar by its background colour among the direct children; bars nested deeper are
// not counted.
int offlineBarCount(kit::UIView& view) {
    int count = 0;
    for (const auto& subview : view.subviews()) {
        count += subview->backgroundColor() == UIColorExt::color(UIColorExt::my::reddark) ? 1 : 0;
    }
    return count;
}

// Adds counting and logging around two overrides and calls the base in each, so the screen behaves
// as usual.
class ProbeTable : public MyUITableViewController {
  public:
    void viewDidLoad() override {
        ++loads;
        MyUITableViewController::viewDidLoad();
    }
    void CheckInternet() override {
        auto navigation = navigationController();
        // Notes whether the navigation bar was already opaque when the check began. The null test
        // covers a screen outside any navigation controller.
        log.push_back(std::string("CheckInternet") +
                      (navigation && !navigation->navigationBar()->isTranslucent() ? " opaque bar" : ""));
        MyUITableViewController::CheckInternet();
    }

    int loads = 0;
    std::vector<std::string> log;
};

class MyUITableViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // Also called between table rows, so a banner or schedule from one row cannot decide the next.
    void fresh() {
        kit::testing::resetPlatform();
        testing::setOnline(true);
        testing::registerImage("icon-menu", {20, 20});
        settings().closedMessage = "فروشگاه بسته است";
        // The table screens never write the flag, so a value nobody else sets shows it untouched.
        settings().is_shop_open = false;
    }

    // The bar button item is supplied before the view is first asked for, since the base load puts
    // the menu button into it.
    static std::shared_ptr<ProbeTable> makeTable() {
        auto table = kit::make<ProbeTable>();
        table->navigationItem()->setRightBarButtonItem(kit::make<kit::UIBarButtonItem>());
        table->view()->setFrame({0, 0, 375, 667});
        return table;
    }
};

// The banner is expected when the hour lies inside a listed range, both ends included and minutes
// ignored. For 09:00 to 17:00, 9:41 counts as 9 and 17:59 as 17, so both show it, while 18:00 does
// not. A range of 22:00 to 02:00 matches nothing: 23 is past the start but not at or below 2.
TEST_F(MyUITableViewControllerTest, Appearance_BySchedule_AnnouncesAClosedHourWithABanner) {
    const auto workday = openingDay(1, {range("09:00", "17:00")});
    const struct {
        const char* what;
        std::vector<ShopSchedule> schedule;
        int day, hour, minute;
        bool closed;
    } cases[] = {
        {"start hour included, minutes dropped", {workday}, 1, 9, 41, true},
        {"end hour included, minutes dropped", {workday}, 1, 17, 59, true},
        {"the hour after the end", {workday}, 1, 18, 0, false},
        {"the hour before the start", {workday}, 1, 8, 59, false},
        {"only the day's first entry counts",
         {openingDay(1, {range("06:00", "07:00")}), openingDay(1, {range("10:00", "12:00")})},
         1,
         11,
         0,
         false},
        {"any range of the entry",
         {openingDay(1, {range("06:00", "07:00"), range("10:00", "12:00")})},
         1,
         11,
         0,
         true},
        {"another day's entry", {workday}, 2, 10, 0, false},
        {"empty schedule", {}, 1, 10, 0, false},
        {"an end before its start holds no time",
         {openingDay(1, {range("22:00", "02:00")})},
         1,
         23,
         0,
         false},
    };
    for (const auto& c : cases) {
        fresh();
        testing::setClock(c.day, c.hour, c.minute);
        // Clock and schedule are in place before the stage makes the screen appear, which is when
        // they are read.
        settings().scheduleTime = c.schedule;
        auto table = makeTable();
        auto stage = testing::Stage::around(table);

        const auto& banner = kit::BannerMessenger::shared().current();
        EXPECT_EQ(banner.has_value(), c.closed) << c.what;
        if (banner) {
            EXPECT_EQ(banner->placement, kit::BannerPlacement::navigationBar) << c.what;
            EXPECT_EQ(banner->title, settings().closedMessage) << c.what;
            EXPECT_EQ(banner->backgroundColor, UIColorExt::color(UIColorExt::my::red)) << c.what;
            EXPECT_EQ(banner->imageCount, 0u) << c.what;
        }
        EXPECT_FALSE(settings().is_shop_open) << c.what << ": the flag is never written here";
    }
}

// The hour is one that would bring up the banner, but the table is the window's root with no
// navigation controller around it.
TEST_F(MyUITableViewControllerTest, Appearance_ClosedWithoutNavigation_ShowsNoBanner) {
    testing::setClock(1, 10, 0);
    settings().scheduleTime = {openingDay(1, {range("09:00", "17:00")})};
    auto table = makeTable();
    auto window = kit::make<kit::UIWindow>();
    window->setRootViewController(table);
    window->makeKeyAndVisible();
    // Lets queued work finish first; otherwise a zero count could just mean the banner had not
    // come yet.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::banner), 0u);
}

TEST_F(MyUITableViewControllerTest, Appearance_Steps_CheckTheNetworkBeforeTheHours) {
    testing::setOnline(false);
    testing::setClock(1, 10, 0);
    settings().scheduleTime = {openingDay(1, {range("09:00", "17:00")})};
    auto table = makeTable();
    // The observer writes to the same log as the probe, so one vector shows the order of both
    // steps. Counting the bars at that moment proves the offline bar was already up when the
    // banner came.
    const int observer = kit::Effects::shared().addObserver([&table](const kit::Effect& effect) {
        if (effect.kind != kit::EffectKind::banner) return;
        table->log.push_back("banner with " + std::to_string(offlineBarCount(*table->view())) +
                             " offline bar");
    });
    auto stage = testing::Stage::around(table);
    // Removed before the table leaves scope, because the closure refers to it.
    kit::Effects::shared().removeObserver(observer);
    EXPECT_EQ(table->log,
              (std::vector<std::string>{"CheckInternet opaque bar", "banner with 1 offline bar"}));
}

TEST_F(MyUITableViewControllerTest, OfflineBar_Retry_UsesItsOwnTitleAndReloadsTheScreen) {
    testing::setOnline(false);
    auto table = makeTable();
    auto stage = testing::Stage::around(table);
    // Stops unless the bar is there, since the next line takes the last subview to be that bar.
    ASSERT_EQ(offlineBarCount(*table->view()), 1);
    auto bar = table->view()->subviews().back();
    auto button = std::dynamic_pointer_cast<kit::UIButton>(bar->subviews().front());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(kit::UIControlState::normal),
              "به اینترنت وصل نیستید.برای تلاش مجدد اینجا را لمس کنید");

    const auto& menuItem = table->navigationItem()->rightBarButtonItem();
    // Clears the menu button from the first load, so finding one later proves that the load ran
    // again.
    menuItem->setCustomView(nullptr);
    // The network must be back before the tap; the retry checks it again and would otherwise find
    // itself offline.
    testing::setOnline(true);
    button->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(offlineBarCount(*table->view()), 0);
    // One load for the first display and one for the retry.
    EXPECT_EQ(table->loads, 2);
    EXPECT_TRUE(menuItem->customView()) << "the base load put the menu button back";
}

// English takes the left drawer and everything else, an empty language included, the right one.
// Before a drawer root exists the answer is null.
TEST_F(MyUITableViewControllerTest, GetMenuController_ByLanguage_TakesThatDrawer) {
    auto table = makeTable();
    EXPECT_FALSE(table->GetMenuController()) << "no root yet";
    auto root = testing::DrawerRoot::build();
    const struct {
        const char* language;
        std::shared_ptr<testing::StandInMenu> menu;
    } cases[] = {{"en", root.left}, {"fa", root.right}, {"", root.right}};
    for (const auto& c : cases) {
        currentCustomer().default_language = c.language;
        EXPECT_EQ(table->GetMenuController(), c.menu) << c.language;
    }
}

// Both screens ask for Half, but only the one derived from MyUIViewController gets it. The table
// screen's own setting is not consulted, so it is presented full size.
TEST_F(MyUITableViewControllerTest, PresentationController_ByPresentedScreen_FollowsOnlyBaseScreens) {
    auto halfBase = kit::make<MyUIViewController>();
    halfBase->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Half);
    auto halfTable = kit::make<MyUITableViewController>();
    halfTable->setPresentationStyle(MyUITableViewController::MyPresentationViewControllerStyle::Half);
    auto presenter = makeTable();
    EXPECT_TRUE(std::dynamic_pointer_cast<HalfSizePresentationController>(
        presenter->presentationController(halfBase, presenter, presenter)));
    EXPECT_TRUE(std::dynamic_pointer_cast<FullSizePresentationController>(
        presenter->presentationController(halfTable, presenter, presenter)));
}

}  // namespace
}  // namespace app
