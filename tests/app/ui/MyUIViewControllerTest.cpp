/*
 * Drives MyUIViewController through a simulated UI kit and checks what a shop screen does when it
 * loads, appears, goes offline and opens other screens. The shared shop settings and the clock are
 * set first, then a probe screen is built and shown in a window, and showing it runs the
 * appearance steps under test. The probe screen and its strip label append to one log, which lets
 * a test compare the order of steps as well as the end state. Settings, clock and recorded
 * animations are global, so table-driven tests reset them before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseScreenStage.h"
#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "ui/FullSizePresentationController.h"
#include "ui/HalfSizePresentationController.h"
#include "ui/MyUIViewController.h"
#include "ui/SystemFontOverride.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIButton.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableViewController.h"

namespace app {
namespace {

using Style = MyUIViewController::MyPresentationViewControllerStyle;
using testing::openingDay;
using testing::range;

// Returns a reference into the shared instance, so a test's assignment is what the screen reads at
// its next appearance.
ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// Writes what the strip and the offline check see into a shared log, in the order they happen.
class LoggingLabel : public kit::UILabel {
  public:
    // The log is co-owned with the screen, so entries stay readable after the label itself has
    // been destroyed.
    explicit LoggingLabel(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    // Calls the base first so the label really holds the text that the tests read back. A missing
    // text is logged as "strip " with nothing after it.
    void setText(std::optional<std::string> text) override {
        kit::UILabel::setText(text);
        log_->push_back("strip " + text.value_or(""));
    }
    // Runs on attaching as well as on removal. Only the move to no superview is logged, so
    // makeScreen can add the label and still leave the log empty.
    void didMoveToSuperview() override {
        if (!superview()) log_->push_back("strip removed");
    }

  private:
    std::shared_ptr<std::vector<std::string>> log_;
};

// Records calls on their way into the real implementation. Both overrides forward to the base, so
// the behaviour under test stays that of MyUIViewController.
class ProbeScreen : public MyUIViewController {
  public:
    // Counts runs instead of noting a flag, because a successful offline retry is expected to run
    // viewDidLoad a second time on the same screen.
    void viewDidLoad() override {
        ++loads;
        MyUIViewController::viewDidLoad();
    }
    // Logs the shop flag and the bar's opacity as they stand on entry, before the base check runs.
    // An entry such as "CheckInternet closed opaque bar" therefore proves that the hours were
    // applied and the bar made opaque earlier. Without a navigation controller the bar part is
    // left out.
    void CheckInternet() override {
        auto navigation = navigationController();
        log->push_back(std::string("CheckInternet") + (settings().is_shop_open ? " open" : " closed") +
                       (navigation && !navigation->navigationBar()->isTranslucent() ? " opaque bar" : ""));
        MyUIViewController::CheckInternet();
    }

    int loads = 0;
    // Exists from construction on, because makeScreen hands it to the label. Sharing one list is
    // what gives strip entries and check entries a common order.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

class MyUIViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // Tests that loop over cases call this again at the top of each pass, and must do so before
    // setting the clock, schedule or network, since it resets the platform and puts the network
    // back online. The registered image sizes matter: the bar button tests expect frames of 20 by
    // 20 and 18 by 18.
    void fresh() {
        kit::testing::resetPlatform();
        SystemFontOverride::install();
        testing::setOnline(true);
        testing::registerImage("icon-menu", {20, 20});
        testing::registerImage("ic_search", {18, 18});
        settings().APPSecondColor = "#102030";
        settings().closedMessage = "فروشگاه بسته است";
    }

    // Defaults describe the common screen, with a strip and a right bar item. Tests name only the
    // parts that differ.
    struct ScreenParts {
        bool label = true;
        bool rightItem = true;
        bool leftItem = false;
    };

    // A screen as its scene builds it: placeholder bar items, then the view with the strip label, which only
    // the weak outlet points to.
    static std::shared_ptr<ProbeScreen> makeScreen(ScreenParts parts) {
        // The bar items have to be in place before the first view() call below: that call loads
        // the view, and loading puts the menu button into the right item if there is one.
        auto screen = kit::make<ProbeScreen>();
        if (parts.rightItem)
            screen->navigationItem()->setRightBarButtonItem(kit::make<kit::UIBarButtonItem>());
        if (parts.leftItem) screen->navigationItem()->setLeftBarButtonItem(kit::make<kit::UIBarButtonItem>());
        // Fixes the size that later expectations rely on, such as the offline bar's width of 375.
        screen->view()->setFrame({0, 0, 375, 667});
        if (parts.label) {
            auto label = kit::make<LoggingLabel>(screen->log);
            // The view becomes the label's only lasting owner once this block ends. Taking the
            // label out of the view destroys it, and PinnedMessage.lock() then gives null, which
            // is how the tests detect a removed strip.
            screen->view()->addSubview(label);
            screen->PinnedMessage = label;
        }
        return screen;
    }

    // Shows the screen as the window's root, without a navigation controller.
    static std::shared_ptr<kit::UIWindow> showBare(const std::shared_ptr<kit::UIViewController>& screen) {
        auto window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        kit::RunLoop::main().runUntilIdle();
        return window;
    }

    // Recognises an offline bar by its background colour alone and looks only at direct subviews.
    // The result keeps subview order, so with two bars the later one is bars[1].
    static std::vector<std::shared_ptr<kit::UIView>> offlineBars(kit::UIViewController& screen) {
        std::vector<std::shared_ptr<kit::UIView>> bars;
        for (const auto& view : screen.view()->subviews()) {
            if (view->backgroundColor() == UIColorExt::color(UIColorExt::my::reddark)) bars.push_back(view);
        }
        return bars;
    }

    // Gives null both for a bar without subviews and for one whose first subview is not a button,
    // so callers assert on the result before using it.
    static std::shared_ptr<kit::UIButton> barButton(const std::shared_ptr<kit::UIView>& bar) {
        return bar->subviews().empty() ? nullptr
                                       : std::dynamic_pointer_cast<kit::UIButton>(bar->subviews().front());
    }
};

// Schedule ranges are the times when the shop is closed, with both ends included: for 09:00 to
// 13:30, 13:30 is still closed and 13:31 is open. Minutes count as hundredths of the hour, so
// 14:05 becomes 14.05 and lies between 14.00 and 14.30, whereas 14.5 would fall outside. Only the
// first entry for a day is consulted, but all of its ranges are. A range from 22:00 to 02:00 does
// not wrap past midnight, so 23:00 counts as open.
TEST_F(MyUIViewControllerTest, Appearance_BySchedule_ClosesOrOpensTheShopAndItsStrip) {
    const auto morning = openingDay(1, {range("09:00", "13:30")});
    const struct {
        const char* what;
        std::vector<ShopSchedule> schedule;
        int day, hour, minute;
        bool closed;
    } cases[] = {
        {"end included", {morning}, 1, 13, 30, true},
        {"a minute after the end", {morning}, 1, 13, 31, false},
        {"start included", {morning}, 1, 9, 0, true},
        {"a minute before the start", {morning}, 1, 8, 59, false},
        {"minutes compare as hundredths", {openingDay(3, {range("14:00", "14:30")})}, 3, 14, 5, true},
        {"only the day's first entry counts",
         {openingDay(2, {range("08:00", "09:00")}), openingDay(2, {range("10:00", "12:00")})},
         2,
         11,
         0,
         false},
        {"any range of the entry",
         {openingDay(4, {range("08:00", "09:00"), range("10:00", "12:00")})},
         4,
         11,
         0,
         true},
        {"another day's entry", {openingDay(5, {range("00:00", "23:59")})}, 6, 12, 0, false},
        {"Saturday is 6", {openingDay(6, {range("00:00", "23:59")})}, 6, 12, 0, true},
        {"Sunday is 0", {openingDay(0, {range("00:00", "23:59")})}, 0, 0, 0, true},
        {"empty schedule", {}, 0, 12, 0, false},
        {"an end before its start holds no time",
         {openingDay(0, {range("22:00", "02:00")})},
         0,
         23,
         0,
         false},
    };
    for (const auto& c : cases) {
        fresh();
        testing::setClock(c.day, c.hour, c.minute);
        settings().scheduleTime = c.schedule;
        // Start from the opposite so the appearance has to write the flag.
        settings().is_shop_open = c.closed;
        auto screen = makeScreen({});
        // Showing the screen runs the appearance, so the clock, schedule and flag must all be set
        // by now.
        auto stage = testing::Stage::around(screen);

        EXPECT_EQ(settings().is_shop_open, !c.closed) << c.what;
        // The outlet is weak, so a null here means that the label was destroyed, not merely
        // hidden.
        auto label = screen->PinnedMessage.lock();
        if (c.closed) {
            ASSERT_TRUE(label) << c.what;
            EXPECT_EQ(label->text(), settings().closedMessage) << c.what;
            EXPECT_EQ(label->textColor(), UIColorExt::color(UIColorExt::my::white)) << c.what;
            EXPECT_EQ(label->backgroundColor(), UIColorExt::color(UIColorExt::my::danger)) << c.what;
        } else {
            EXPECT_FALSE(label) << c.what << ": the strip is gone for good";
        }
    }
}

// The shop flag must follow the hours even when there is no label left to write to. The first
// appearance finds the shop open and removes the strip, and the second falls inside a closed range
// with the outlet already null.
TEST_F(MyUIViewControllerTest, Appearance_ClosedAfterTheStripWasRemoved_StillMarksTheShopClosed) {
    testing::setClock(1, 12, 0);
    auto screen = makeScreen({});
    auto stage = testing::Stage::around(screen);
    ASSERT_FALSE(screen->PinnedMessage.lock());

    settings().scheduleTime = {openingDay(1, {range("11:00", "13:00")})};
    // Called directly to stand for a return to the same screen, without building a new stage.
    screen->viewWillAppear(false);
    EXPECT_FALSE(settings().is_shop_open);
}

// Compares the whole log, so an extra, missing or swapped step fails the case. The clock stands at
// 12:00: the range 11:00 to 14:00 covers it and 13:00 to 14:00 does not. In the pinned case noon
// is inside the closed range, yet the check still logs "open", which shows that the hours were
// skipped. The case without a navigation controller expects an empty log, so neither the strip
// text nor the internet check is reached.
TEST_F(MyUIViewControllerTest, Appearance_Steps_RunInOrder) {
    const struct {
        const char* what;
        std::string pinned;
        bool closedNow;
        bool navigation;
        std::vector<std::string> log;
    } cases[] = {
        {"closed", "", true, true, {"strip فروشگاه بسته است", "CheckInternet closed opaque bar"}},
        {"open", "", false, true, {"strip removed", "CheckInternet open opaque bar"}},
        {"pinned message skips the hours",
         "پیام",
         true,
         true,
         {"strip پیام", "CheckInternet open opaque bar"}},
        {"closed without a navigation controller ends early", "", true, false, {}},
    };
    for (const auto& c : cases) {
        fresh();
        testing::setClock(1, 12, 0);
        settings().scheduleTime = {openingDay(1, {range(c.closedNow ? "11:00" : "13:00", "14:00")})};
        settings().pinnedMessage.message = c.pinned;
        auto screen = makeScreen({});
        // Keeps just the window from the stage, which gives both branches of the conditional the
        // same type.
        auto window = c.navigation ? testing::Stage::around(screen).window : showBare(screen);
        EXPECT_EQ(*screen->log, c.log) << c.what;
    }
}

// A pinned message needs a strip, a non-empty text and a navigation controller together. If one is
// lacking, the opening hours take over. The flag tells the two paths apart: it starts as false,
// stays false when the message is shown, and turns true when the hours run and find the shop open.
TEST_F(MyUIViewControllerTest, Appearance_PinnedMessage_ShowsOnlyWithStripTextAndNavigation) {
    const struct {
        const char* what;
        bool label;
        const char* message;
        bool navigation;
        bool pinnedShown;
    } cases[] = {
        {"all three", true, "ارسال رایگان", true, true},
        {"no navigation controller", true, "ارسال رایگان", false, false},
        {"empty message", true, "", true, false},
        {"no strip", false, "ارسال رایگان", true, false},
    };
    for (const auto& c : cases) {
        fresh();
        testing::setClock(1, 12, 0);
        settings().is_shop_open = false;
        settings().pinnedMessage.message = c.message;
        settings().pinnedMessage.color = "#112233";
        settings().pinnedMessage.backgroundcolor = "#445566";
        auto screen = makeScreen({.label = c.label});
        // Hidden beforehand, so that the visibility check passes only if showing the message also
        // unhides the label.
        if (auto label = screen->PinnedMessage.lock()) label->setHidden(true);
        auto window = c.navigation ? testing::Stage::around(screen).window : showBare(screen);

        auto label = screen->PinnedMessage.lock();
        if (c.pinnedShown) {
            ASSERT_TRUE(label) << c.what;
            EXPECT_FALSE(label->isHidden()) << c.what;
            EXPECT_EQ(label->text(), c.message) << c.what;
            EXPECT_EQ(label->textColor(), kit::HexColor::color("#112233")) << c.what;
            EXPECT_EQ(label->backgroundColor(), kit::HexColor::color("#445566")) << c.what;
            EXPECT_FALSE(settings().is_shop_open) << c.what << ": the hours did not run";
        } else {
            // In the case without a strip this holds from the start, so there the flag check below
            // is the one that shows the hours ran.
            EXPECT_FALSE(label) << c.what << ": the open shop removed the strip";
            EXPECT_TRUE(settings().is_shop_open) << c.what;
        }
    }
}

// Each appearance adds its own bar and leaves earlier ones in place, so showing the screen and
// then calling viewWillAppear once more gives two. The bar sits at the top of the view inside a
// navigation controller and 30 points lower without one.
TEST_F(MyUIViewControllerTest, CheckInternet_Offline_AddsARetryBarPerAppearance) {
    for (bool navigation : {true, false}) {
        fresh();
        // Has to follow fresh(), which switches the network on.
        testing::setOnline(false);
        // Built without a strip, which keeps these checks to the offline bar.
        auto screen = makeScreen({.label = false});
        auto window = navigation ? testing::Stage::around(screen).window : showBare(screen);
        screen->viewWillAppear(false);

        auto bars = offlineBars(*screen);
        ASSERT_EQ(bars.size(), 2u) << navigation;
        for (const auto& bar : bars) {
            EXPECT_EQ(bar->frame(), (kit::CGRect{0, navigation ? 0.0 : 30.0, 375, 40})) << navigation;
            EXPECT_EQ(bar->layer()->zPosition(), 100);
            auto button = barButton(bar);
            ASSERT_TRUE(button);
            EXPECT_EQ(button->title(kit::UIControlState::normal),
                      "اتصال به اینترنت میسر نمی باشد. تلاش مجدد؟ اینجا را لمس کنید");
            EXPECT_EQ(button->titleLabel()->font().fontName(), "IRANSans");
            EXPECT_EQ(button->titleLabel()->font().pointSize(), 12);
            EXPECT_EQ(button->titleLabel()->textAlignment(), kit::NSTextAlignment::center);
            EXPECT_EQ(button->titleColor(kit::UIControlState::highlighted),
                      UIColorExt::color(UIColorExt::my::black));
        }
    }
}

// Tapping while offline changes nothing: both bars stay and the load count remains 1. Tapping once
// online removes the tapped bar only and runs viewDidLoad on the same screen, raising the count to
// 2.
TEST_F(MyUIViewControllerTest, OfflineRetry_ByNetwork_KeepsTheBarOrReloadsTheScreen) {
    testing::setOnline(false);
    auto screen = makeScreen({.label = false});
    auto stage = testing::Stage::around(screen);
    screen->viewWillAppear(false);
    // Put up by the test itself so that there is an activity indicator for the reload to clear.
    UIViewExt::showActivityIndicatory(screen->view());
    auto bars = offlineBars(*screen);
    ASSERT_EQ(bars.size(), 2u);

    // The second bar is tapped, not the first, so the later comparison can tell "the tapped bar
    // goes" from "the first bar goes".
    barButton(bars[1])->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(offlineBars(*screen).size(), 2u);
    EXPECT_EQ(screen->loads, 1);

    testing::setOnline(true);
    barButton(bars[1])->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(offlineBars(*screen), std::vector{bars[0]}) << "only the tapped bar goes";
    EXPECT_EQ(screen->loads, 2) << "the screen's own viewDidLoad runs again";
    // Lets half a second of simulated time pass, because the indicator may go through delayed work
    // instead of during the tap.
    kit::RunLoop::main().advance(0.5);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(screen->view()));
}

// Nothing here calls for the button explicitly: makeScreen loads the view, and loading adds it.
// The button replaces the placeholder item's content as a custom view, takes the size of its image
// and is tinted with APPSecondColor. Without a right item there is neither a button nor an
// animation.
TEST_F(MyUIViewControllerTest, AddMenuButton_ByRightItem_GrowsATintedButtonOrAddsNothing) {
    for (bool rightItem : {true, false}) {
        fresh();
        auto screen = makeScreen({.label = false, .rightItem = rightItem});
        const auto& item = screen->navigationItem()->rightBarButtonItem();
        if (!rightItem) {
            EXPECT_FALSE(item);
            // This case runs second, so the list is empty only because fresh() also discards the
            // animation recorded for the first case.
            EXPECT_TRUE(kit::UIView::recordedAnimations().empty());
            continue;
        }
        auto button = std::dynamic_pointer_cast<kit::UIButton>(item->customView());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), (kit::CGRect{0, 0, 20, 20}));
        auto image = button->backgroundImage(kit::UIControlState::normal);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->descriptor().color, kit::HexColor::color("#102030"));
        EXPECT_EQ(button->actions(screen, kit::UIControlEvents::touchUpInside),
                  std::vector<std::string>{"RightBarClick"});
        ASSERT_EQ(kit::UIView::recordedAnimations().size(), 1u);
        const auto& grow = kit::UIView::recordedAnimations().front();
        EXPECT_EQ(grow.duration, 1.0);
        EXPECT_EQ(grow.delay, 0.5);
        EXPECT_EQ(grow.springDamping, 0.5);
        EXPECT_EQ(grow.springVelocity, 10);
        EXPECT_EQ(grow.options, kit::UIViewAnimationOptions::curveLinear);
        // The growing animation must end at the identity transform, otherwise the button would
        // stay scaled.
        EXPECT_EQ(button->transform(), kit::CGAffineTransform::identity());
    }
}

// The right item is left out on purpose. With it, loading would record the menu button's growing
// animation, and the final check for no animations could not speak for the search button.
TEST_F(MyUIViewControllerTest, AddSearchButton_LeftItem_SendsShowSearchWithoutAnimation) {
    auto screen = makeScreen({.label = false, .rightItem = false, .leftItem = true});
    screen->AddSearchButton();
    auto button =
        std::dynamic_pointer_cast<kit::UIButton>(screen->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (kit::CGRect{0, 0, 18, 18}));
    EXPECT_EQ(button->actions(screen, kit::UIControlEvents::touchUpInside),
              std::vector<std::string>{"ShowSearchViewController"});
    EXPECT_TRUE(kit::UIView::recordedAnimations().empty());
}

// Only the exact string "en" opens the left side. An empty language and "EN" both go right, so the
// comparison is case-sensitive and right is the fallback.
TEST_F(MyUIViewControllerTest, RightBarClick_ByLanguage_BouncesAndTogglesThatSide) {
    const struct {
        const char* language;
        kit::DrawerSide side;
    } cases[] = {
        {"en", kit::DrawerSide::left},
        {"fa", kit::DrawerSide::right},
        {"", kit::DrawerSide::right},
        {"EN", kit::DrawerSide::right},
    };
    for (const auto& c : cases) {
        fresh();
        auto root = testing::DrawerRoot::build();
        currentCustomer().default_language = c.language;
        auto screen = makeScreen({.label = false});
        // Loading the screen has already recorded the menu button's growth, lasting 1.0. Without
        // this call front() would return that animation instead of the 0.7 bounce.
        kit::UIView::clearRecordedAnimations();
        // Goes through the action's name, the same string that the menu button sends, so it also
        // checks that the name leads to a handler.
        ASSERT_TRUE(screen->perform("RightBarClick"));
        // One second is longer than the 0.7 bounce, so the drawer is checked after the animation
        // has ended.
        kit::RunLoop::main().advance(1);
        EXPECT_EQ(root.drawer->openSide(), c.side) << c.language;
        ASSERT_FALSE(kit::UIView::recordedAnimations().empty()) << c.language;
        const auto& bounce = kit::UIView::recordedAnimations().front();
        EXPECT_EQ(bounce.duration, 0.7) << c.language;
        EXPECT_EQ(bounce.delay, 0) << c.language;
    }
}

// The popup is presented by the navigation controller, but its ParentViewController is the screen
// that asked for it. The dim layer goes onto that screen only after the popup is up, hence one
// check before the run loop is drained and one after.
TEST_F(MyUIViewControllerTest, ShowSearchViewController_FromItsScene_PresentsTheHalfPopupThenDims) {
    kit::UIStoryboard::registerScene("Main", "ProbeScreen", [] { return makeScreen({.label = false}); });
    kit::UIStoryboard::registerScene("Main", "SearchPopupViewController",
                                     [] { return kit::make<testing::StandInSearchPopup>(); });
    // The screen is created from the same storyboard that holds the popup's scene, not built
    // directly.
    auto screen = kit::make<kit::UIStoryboard>("Main")->instantiateViewController<ProbeScreen>("ProbeScreen");
    ASSERT_TRUE(screen);
    auto stage = testing::Stage::around(screen);

    screen->ShowSearchViewController();
    auto popup =
        std::dynamic_pointer_cast<testing::StandInSearchPopup>(stage.navigation->presentedViewController());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(screen->view()->viewWithTag(UIViewExt::kOverlayTag)) << "the dim layer waits for the popup";
    kit::RunLoop::main().runUntilIdle();

    EXPECT_TRUE(std::dynamic_pointer_cast<HalfSizePresentationController>(popup->presentationController()));
    EXPECT_EQ(popup->ParentViewController.lock(), screen);
    EXPECT_EQ(popup->modalPresentationStyle(), kit::UIModalPresentationStyle::custom);
    EXPECT_TRUE(screen->view()->viewWithTag(UIViewExt::kOverlayTag));
}

// The cart is pushed, so it needs a navigation controller: the stack grows from one screen to two.
// A screen shown bare does nothing, and in particular does not fall back to presenting the cart
// modally.
TEST_F(MyUIViewControllerTest, ShowShoppingCart_ByNavigation_PushesTheCartScene) {
    kit::UIStoryboard::registerScene("Main", "ProbeScreen", [] { return makeScreen({.label = false}); });
    kit::UIStoryboard::registerScene("Main", "CartViewController",
                                     [] { return kit::make<kit::UIViewController>(); });
    auto board = kit::make<kit::UIStoryboard>("Main");

    auto stacked = board->instantiateViewController<ProbeScreen>("ProbeScreen");
    auto stage = testing::Stage::around(stacked);
    stacked->ShowShoppingCart();
    EXPECT_EQ(stage.navigation->viewControllers().size(), 2u);
    EXPECT_EQ(stage.navigation->topViewController()->storyboardIdentifier(), "CartViewController");

    auto bare = board->instantiateViewController<ProbeScreen>("ProbeScreen");
    auto window = showBare(bare);
    bare->ShowShoppingCart();
    EXPECT_FALSE(bare->presentedViewController());
}

// Half size is chosen by what the presented screen asks for, not by the presenter, which stays the
// same in all cases. Screens that are not a MyUIViewController have no such style to ask for and
// get the full size. Both casts are checked, so a controller of some third type would fail.
TEST_F(MyUIViewControllerTest, PresentationController_ByPresentedScreen_ChoosesHalfOnlyForAHalfBaseScreen) {
    auto halfBase = kit::make<MyUIViewController>();
    halfBase->setPresentationStyle(Style::Half);
    auto halfTable = kit::make<kit::UITableViewController>();
    const struct {
        const char* what;
        std::shared_ptr<kit::UIViewController> presented;
        bool half;
    } cases[] = {
        {"half base screen", halfBase, true},
        {"popup that always wants half", kit::make<testing::StandInSearchPopup>(), true},
        {"full base screen", kit::make<MyUIViewController>(), false},
        {"plain screen", kit::make<kit::UIViewController>(), false},
        {"table screen", halfTable, false},
    };
    auto presenter = kit::make<MyUIViewController>();
    for (const auto& c : cases) {
        auto controller = presenter->presentationController(c.presented, presenter, presenter);
        ASSERT_TRUE(controller) << c.what;
        EXPECT_EQ(std::dynamic_pointer_cast<HalfSizePresentationController>(controller) != nullptr, c.half)
            << c.what;
        EXPECT_EQ(std::dynamic_pointer_cast<FullSizePresentationController>(controller) != nullptr, !c.half)
            << c.what;
        EXPECT_EQ(controller->presentedViewController(), c.presented) << c.what;
    }
}

// The class name serves as the storyboard name, and the storyboard's initial scene supplies the
// instance. A class without a matching storyboard yields null, so callers have to check the
// result.
TEST_F(MyUIViewControllerTest, StoryboardInstance_ByClass_OpensTheStoryboardNamedAfterIt) {
    kit::UIStoryboard::registerScene("ProbeScreen", "first", [] { return kit::make<ProbeScreen>(); });
    kit::UIStoryboard::setInitialScene("ProbeScreen", "first");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ProbeScreen>(MyUIViewController::storyboardInstance<ProbeScreen>()));
    EXPECT_FALSE(MyUIViewController::storyboardInstance<MyUIViewController>()) << "no such storyboard";
}

// The height comes from the app's root, not from the screen's own navigation controller, which
// this screen does not have. It is 0 until a drawer root exists, then the bounds height of the bar
// in the first tab.
TEST_F(MyUIViewControllerTest, GetNavigationbarHeight_ByRoot_ReadsTheFirstTabsBar) {
    auto screen = makeScreen({.label = false});
    EXPECT_EQ(screen->getNavigationbarHeight(), 0) << "no root yet";
    auto root = testing::DrawerRoot::build();
    auto first = std::dynamic_pointer_cast<kit::UINavigationController>(root.tabs->viewControllers().front());
    first->navigationBar()->setBounds({0, 0, 375, 44});
    EXPECT_EQ(screen->getNavigationbarHeight(), 44);
}

}  // namespace
}  // namespace app
