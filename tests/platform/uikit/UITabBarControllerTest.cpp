/*
 * Drives a tab bar controller shown in a window and checks how a selection moves screens in and
 * out. The tab screens and the Gatekeeper delegate write into one log, so a single sequence can
 * show loading, appearance and delegate calls together. A selection in code goes straight to the
 * switch, while simulateTapTab first has to pass the touch check and the delegate. Setup clears
 * the log after the window is shown, so each test starts with tab A on screen and nothing
 * recorded.
 */
#include <gtest/gtest.h>

#include "RecordingController.h"
#include "foundation/Testing.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UITabBarController;
using kit::UIViewController;
using testkit::RecordingController;
using Lines = std::vector<std::string>;

// Refuses the tabs it is told to, and writes what it was asked.
class Gatekeeper : public kit::UITabBarControllerDelegate {
  public:
    explicit Gatekeeper(testkit::Log log) : log_(std::move(log)) {}
    bool shouldSelect(UITabBarController&, const std::shared_ptr<UIViewController>& controller) override {
        // Dereferences the title unchecked, so a tab offered to this delegate must have one; the
        // fixture titles all three.
        auto name = *controller->title();
        log_->push_back("shouldSelect " + name);
        return name != refused;
    }
    void didSelect(UITabBarController&, const std::shared_ptr<UIViewController>& controller) override {
        log_->push_back("didSelect " + *controller->title());
    }
    std::string refused;

  private:
    testkit::Log log_;
};

class UITabBarControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        for (const char* name : {"A", "B", "C"}) {
            auto tab = kit::make<RecordingController>(name, log);
            tab->setTitle(name);
            tabs.push_back(tab);
        }
        controller = kit::make<UITabBarController>();
        controller->setViewControllers({tabs[0], tabs[1], tabs[2]});
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        // Drops the lines from A's first load and appearance, which came from showing the window.
        log->clear();
    }

    testkit::Log log = testkit::makeLog();
    std::vector<std::shared_ptr<RecordingController>> tabs;
    std::shared_ptr<UITabBarController> controller;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(UITabBarControllerTest, SelectedIndex_SwitchesAtOnceAndLoadsTheTabOnFirstSelection) {
    EXPECT_EQ(controller->selectedIndex(), 0);
    EXPECT_FALSE(tabs[1]->isViewLoaded());

    controller->setSelectedIndex(1);

    // B's view is loaded before the exchange starts. Then both "will" calls run before both "did"
    // calls, with the leaving tab first in each pair.
    EXPECT_EQ(*log, (Lines{"B viewDidLoad", "A viewWillDisappear", "B viewWillAppear", "A viewDidDisappear",
                           "B viewDidAppear"}));
    EXPECT_EQ(controller->selectedViewController(), tabs[1]);
    EXPECT_EQ(tabs[1]->view()->superview(), controller->view());
    // The old tab's view leaves the hierarchy rather than staying hidden beneath the new one.
    EXPECT_EQ(tabs[0]->view()->superview(), nullptr);
    EXPECT_FALSE(tabs[2]->isViewLoaded());
}

TEST_F(UITabBarControllerTest, SelectedIndex_SameOrOutOfRange_DoesNothing) {
    // 0 is already selected, and -1 and 3 lie just outside the valid 0 to 2. They are ignored, not
    // clamped, or the log would show a switch for 3.
    for (int index : {0, -1, 3}) controller->setSelectedIndex(index);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(controller->selectedIndex(), 0);
}

TEST_F(UITabBarControllerTest, Taps_AskTheDelegateButCodeDoesNot) {
    auto gate = std::make_shared<Gatekeeper>(log);
    gate->refused = "C";
    controller->setDelegate(gate);

    EXPECT_EQ(controller->simulateTapTab(2), "refused by the delegate");
    EXPECT_EQ(controller->selectedIndex(), 0);
    EXPECT_EQ(controller->simulateTapTab(1), std::nullopt);
    EXPECT_EQ(controller->selectedIndex(), 1);
    // C is still on the refused list, but code neither asks nor informs the delegate, so the
    // switch happens and no line is added.
    controller->setSelectedIndex(2);
    EXPECT_EQ(controller->selectedIndex(), 2);

    Lines asked;
    for (const auto& line : *log) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. It leaves out the appearance lines the switches also wrote.
        if (line.rfind("shouldSelect", 0) == 0 || line.rfind("didSelect", 0) == 0) asked.push_back(line);
    }
    // C is asked about but not reported as selected; B gets both calls, in that order.
    EXPECT_EQ(asked, (Lines{"shouldSelect C", "shouldSelect B", "didSelect B"}));
}

TEST_F(UITabBarControllerTest, Tap_WhileTheViewTakesNoTouches_IsRefused) {
    controller->view()->setUserInteractionEnabled(false);
    EXPECT_EQ(controller->simulateTapTab(1), "not interactive");
    EXPECT_EQ(controller->selectedIndex(), 0);
}

TEST_F(UITabBarControllerTest, SetViewControllers_KeepsTheSelectedScreenOrClampsTheIndex) {
    controller->setSelectedIndex(2);
    controller->setViewControllers({tabs[1], tabs[2]});
    // The index follows the screen: C was at 2 and is at 1 in the new list. A is no longer a tab
    // and loses its parent.
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(controller->selectedViewController(), tabs[2]);
    EXPECT_EQ(tabs[0]->parent(), nullptr);

    log->clear();
    controller->setViewControllers({tabs[1]});
    // The selected C is gone and index 1 is past the end of a list of one, so the index comes down
    // to 0 and B is shown.
    EXPECT_EQ(controller->selectedIndex(), 0);
    EXPECT_EQ(controller->selectedViewController(), tabs[1]);
    // B loads only now, because being in the list without being selected did not load it. C leaves
    // its parent after it has disappeared, so its move calls come last.
    EXPECT_EQ(*log, (Lines{"B viewDidLoad", "C viewWillDisappear", "B viewWillAppear", "C viewDidDisappear",
                           "B viewDidAppear", "C willMove(none)", "C didMove(none)"}));
}

TEST_F(UITabBarControllerTest, TabBar_ShowsEachTabsItemWithItsBadge) {
    // The badge goes on the tab's own item and is read through the bar, with no call to refresh
    // the bar in between.
    tabs[0]->tabBarItem()->setBadgeValue("3");
    ASSERT_EQ(controller->tabBar()->items().size(), 3u);
    EXPECT_EQ(controller->tabBar()->items()[0]->badgeValue(), "3");
    EXPECT_EQ(controller->tabBar()->items()[1]->title(), "B");
    EXPECT_EQ(controller->tabBar()->selectedItem(), tabs[0]->tabBarItem());
    tabs[0]->tabBarItem()->setBadgeValue(std::nullopt);
    EXPECT_EQ(controller->tabBar()->items()[0]->badgeValue(), std::nullopt);
}

TEST_F(UITabBarControllerTest, TabBar_SitsAtTheBottom49High) {
    // Settles the frames before one is read. The bar's top is the window's height less its own:
    // 667 - 49 = 618.
    window->layoutIfNeeded();
    EXPECT_EQ(controller->tabBar()->frame(), (kit::CGRect{0, 618, 375, 49}));
}

TEST_F(UITabBarControllerTest, SelectedIndex_TabsHoldingStacks_TheirTopScreensDisappearAndAppear) {
    auto first = kit::make<RecordingController>("A", log);
    auto firstTop = kit::make<RecordingController>("A2", log);
    auto second = kit::make<RecordingController>("B", log);
    auto stackA = kit::make<kit::UINavigationController>(first);
    auto stackB = kit::make<kit::UINavigationController>(second);
    controller->setViewControllers({stackA, stackB});
    // Stack A is the selected tab, so A2 becomes the visible screen and A lies beneath it; stack B
    // has not been shown yet.
    stackA->pushViewController(firstTop, false);
    log->clear();

    controller->setSelectedIndex(1);
    // The calls go to the top screen of each stack: A, covered by A2, has no line here.
    EXPECT_EQ(*log, (Lines{"B viewDidLoad", "A2 viewWillDisappear", "B viewWillAppear", "A2 viewDidDisappear",
                           "B viewDidAppear"}));
    log->clear();
    controller->setSelectedIndex(0);
    // Both views are loaded by now, so the way back shows no viewDidLoad, and A2 is still on top
    // of its stack.
    EXPECT_EQ(*log,
              (Lines{"B viewWillDisappear", "A2 viewWillAppear", "B viewDidDisappear", "A2 viewDidAppear"}));
}

}  // namespace
