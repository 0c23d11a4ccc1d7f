/*
 * Checks how a navigation controller changes its stack and which life-cycle calls its screens get
 * in return. The recording screens of a test write to one shared log, so the order of calls across
 * several controllers can be compared as a single list. Most tests first put the navigation
 * controller in a visible window, because appearance calls are given only when it is shown.
 * Transitions begun with animation finish when the main run loop is pumped, so such tests check
 * the state before the pump, after it, or both.
 */
#include <gtest/gtest.h>

#include "RecordingController.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UINavigationController;
using kit::UIViewController;
using testkit::RecordingController;
using Lines = std::vector<std::string>;

class UINavigationControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // The title repeats the log name. It must be set, because namesOf reads each title without
    // checking that there is one.
    std::shared_ptr<RecordingController> screen(const std::string& name) {
        auto made = kit::make<RecordingController>(name, log);
        made->setTitle(name);
        return made;
    }
    // A navigation controller shown as the window's root, with the log cleared.
    std::shared_ptr<UINavigationController> shown(const std::shared_ptr<UIViewController>& root) {
        auto navigation = kit::make<UINavigationController>(root);
        // The fixture keeps the window, so the hierarchy outlives this helper. The log is cleared
        // last, which removes the root screen's own move and appearance calls from what the tests
        // compare.
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        log->clear();
        return navigation;
    }
    static Lines namesOf(const UINavigationController::Stack& stack) {
        Lines names;
        for (const auto& controller : stack) names.push_back(*controller->title());
        return names;
    }

    testkit::Log log = testkit::makeLog();
    std::shared_ptr<kit::UIWindow> window;
};

// Animated transitions change the stack at once and bring the did-calls on the next turn.
class NavigationTransitionTest : public UINavigationControllerTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(NavigationTransitionTest, Push_CallsTheLifeCycleInOrder) {
    bool animated = GetParam();
    auto navigation = shown(screen("A"));
    navigation->pushViewController(screen("B"), animated);
    EXPECT_EQ(namesOf(navigation->viewControllers()), (Lines{"A", "B"}));

    // These calls come before push returns, animated or not. The view loads after the new screen
    // learns of its parent and before the old screen is told that it will disappear.
    const Lines before = {"B willMove [moving to parent]", "B viewDidLoad [moving to parent]",
                          "A viewWillDisappear", "B viewWillAppear [moving to parent]"};
    // Without animation these follow within the same call; with it they wait for the run loop. The
    // move ends only after both did-appearance calls.
    const Lines after = {"A viewDidDisappear", "B viewDidAppear [moving to parent]", "B didMove"};
    Lines all = before;
    all.insert(all.end(), after.begin(), after.end());
    EXPECT_EQ(*log, animated ? before : all);
    kit::RunLoop::main().pump();
    // After the pump both variants have the same log, so the pump adds nothing to a push that was
    // not animated.
    EXPECT_EQ(*log, all);
    EXPECT_FALSE(navigation->topViewController()->isMovingToParent());
}

TEST_P(NavigationTransitionTest, Pop_CallsTheLifeCycleInReverseWithMovingFromParent) {
    bool animated = GetParam();
    auto navigation = shown(screen("A"));
    auto b = screen("B");
    navigation->pushViewController(b, false);
    // Removes the lines of the push, so that the list below holds only the pop.
    log->clear();

    EXPECT_EQ(navigation->popViewController(animated), b);
    EXPECT_EQ(namesOf(navigation->viewControllers()), Lines{"A"});
    kit::RunLoop::main().pump();

    // B carries the moving tag through its disappearance, while A has none because it never left
    // the stack. The tag is gone by the final didMove.
    EXPECT_EQ(*log, (Lines{"B willMove(none) [moving from parent]",
                           "B viewWillDisappear [moving from parent]", "A viewWillAppear",
                           "B viewDidDisappear [moving from parent]", "A viewDidAppear", "B didMove(none)"}));
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(b->isMovingFromParent());
}

// Runs each transition test twice, with animated false and then true.
INSTANTIATE_TEST_SUITE_P(Animated, NavigationTransitionTest, ::testing::Bool());

TEST_F(UINavigationControllerTest, PopAnimated_KeepsTheStackUntilTheNextTurn) {
    auto navigation = shown(screen("A"));
    auto b = screen("B");
    navigation->pushViewController(b, false);
    navigation->popViewController(true);
    // The popped screen still reaches its old stack during the call, as a success callback would.
    EXPECT_EQ(b->navigationController(), navigation);
    kit::RunLoop::main().pump();
    EXPECT_EQ(b->navigationController(), nullptr);
}

TEST_F(UINavigationControllerTest, StackOperations_GiveTheExpectedStack) {
    auto navigation = shown(screen("A"));
    auto b = screen("B");
    auto c = screen("C");
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    navigation->pushViewController(b, false);  // already on the stack
    // Pushing a controller that is already on the stack is ignored: it is neither added twice nor
    // moved to the top.
    EXPECT_EQ(namesOf(navigation->viewControllers()), (Lines{"A", "B", "C"}));

    EXPECT_EQ(namesOf(navigation->popToViewController(b, false)), Lines{"C"});
    // A target that is not on the stack pops nothing and gives an empty list, so A and B remain
    // for the next push.
    EXPECT_TRUE(navigation->popToViewController(screen("X"), false).empty());
    navigation->pushViewController(c, false);
    // The popped screens are returned from the bottom up, B before C, not in the order in which a
    // user would leave them.
    EXPECT_EQ(namesOf(navigation->popToRootViewController(false)), (Lines{"B", "C"}));
    // The root cannot be popped: the call returns null and the stack keeps A.
    EXPECT_EQ(navigation->popViewController(false), nullptr);
    EXPECT_EQ(namesOf(navigation->viewControllers()), Lines{"A"});
}

TEST_F(UINavigationControllerTest, PopToRoot_OnlyTheTopDisappears) {
    auto navigation = shown(screen("A"));
    navigation->pushViewController(screen("B"), false);
    navigation->pushViewController(screen("C"), false);
    log->clear();
    navigation->popToRootViewController(false);
    // B lies under C and was not visible, so it gets the move calls but no appearance calls. Both
    // screens hear willMove before anything disappears and didMove after everything is done.
    EXPECT_EQ(*log, (Lines{"B willMove(none) [moving from parent]", "C willMove(none) [moving from parent]",
                           "C viewWillDisappear [moving from parent]", "A viewWillAppear",
                           "C viewDidDisappear [moving from parent]", "A viewDidAppear", "B didMove(none)",
                           "C didMove(none)"}));
}

TEST_F(UINavigationControllerTest, Push_WhileNotShown_GivesNoAppearanceCalls) {
    auto navigation = kit::make<UINavigationController>(screen("A"));
    navigation->pushViewController(screen("B"), false);
    // This test skips the shown helper, so the root's own move calls are in the log. With no view
    // on screen there is no transition to wait for: didMove follows at once, and pushing does not
    // load the navigation controller's view.
    EXPECT_EQ(*log, (Lines{"A willMove [moving to parent]", "A didMove", "B willMove [moving to parent]",
                           "B didMove"}));
    EXPECT_FALSE(navigation->isViewLoaded());
}

TEST_F(UINavigationControllerTest, View_ShowsTheTopScreenUnderTheBar) {
    auto navigation = shown(screen("A"));
    auto b = screen("B");
    navigation->pushViewController(b, false);
    const auto& views = navigation->view()->subviews();
    // Only the top screen's view is in the hierarchy, with the bar after it. Two subviews
    // therefore means that A's view was taken out when B arrived.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0], b->view());
    EXPECT_EQ(views[1], navigation->navigationBar());
    // Frames are read after a layout pass. The screen's view fills the whole window and the bar
    // lies over it, from y 20 to 64.
    window->layoutIfNeeded();
    EXPECT_EQ(navigation->navigationBar()->frame(), (kit::CGRect{0, 20, 375, 44}));
    EXPECT_EQ(b->view()->frame(), (kit::CGRect{0, 0, 375, 667}));
}

TEST_F(UINavigationControllerTest, BackButton_PopsAnimatedAndShowsThePreviousTitle) {
    auto navigation = shown(screen("A"));
    navigation->pushViewController(screen("B"), false);
    auto back = navigation->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), "A");

    EXPECT_EQ(back->simulateTap(), std::nullopt);
    // The tap shortens the stack at once, but being an animated pop it needs the pump before the
    // bar is checked for having no back button.
    EXPECT_EQ(namesOf(navigation->viewControllers()), Lines{"A"});
    kit::RunLoop::main().pump();
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
}

TEST_F(UINavigationControllerTest, VisibleViewController_FollowsWhatTheTopPresents) {
    auto navigation = shown(screen("A"));
    auto popup = screen("P");
    // The top screen presents the popup, not the navigation controller, so the answer must follow
    // the presentation and not just return the top of the stack.
    navigation->topViewController()->present(popup, false);
    EXPECT_EQ(navigation->visibleViewController(), popup);
}

TEST_F(UINavigationControllerTest, SetNavigationBarHidden_HidesTheBar) {
    auto navigation = shown(screen("A"));
    navigation->setNavigationBarHidden(true, false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
}

}  // namespace
