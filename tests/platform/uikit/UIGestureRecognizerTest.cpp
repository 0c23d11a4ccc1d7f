/*
 * Tests how gesture recognisers attach to views, fire their actions and answer simulated taps. The
 * fixture builds a root view with a smaller view inside it and a Screen object as the action
 * target. Tests either call fire on one recogniser directly or call simulateTap on a view, which
 * looks for a tap recogniser on that view or above it. Screen records what it sees during the
 * action, because the recogniser's state goes back to possible afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {

using kit::CGPoint;
using kit::CGRect;
using kit::UIGestureRecognizerState;
using kit::UITapGestureRecognizer;
using kit::UIView;

// Counts its actions and keeps what the recogniser looked like inside them.
class Screen : public kit::Object {
  public:
    Screen() {
        registerAction("dismissKeyboard", [this](const Sender& sender) {
            ++taps;
            // The sender arrives as a general object, so it is cast to reach the state and
            // location. The result is used without a null check, so this action must be sent by a
            // gesture recogniser.
            auto recognizer = std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender);
            states.push_back(recognizer->state());
            where = recognizer->location(nullptr);
        });
    }
    int taps = 0;
    std::vector<UIGestureRecognizerState> states;
    CGPoint where;
};

class UIGestureRecognizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        root = kit::make<UIView>(CGRect{0, 0, 375, 667});
        // The offset of 100 by 100 makes the view's own coordinates differ from the root's, which
        // the location check in the fire test relies on.
        view = kit::make<UIView>(CGRect{100, 100, 50, 50});
        root->addSubview(view);
        screen = std::make_shared<Screen>();
    }
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIView> view;
    std::shared_ptr<Screen> screen;
};

TEST_F(UIGestureRecognizerTest, GestureRecognizers_NoneUntilTheFirstAdd_EmptyAfterTheLastRemove) {
    auto tap = kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard");
    // Before the first add there is no list at all, which is distinct from the empty list left
    // after the last removal.
    EXPECT_FALSE(view->gestureRecognizers());
    view->addGestureRecognizer(tap);
    view->addGestureRecognizer(tap);
    ASSERT_TRUE(view->gestureRecognizers());
    EXPECT_EQ(view->gestureRecognizers()->size(), 1u) << "the same recogniser twice counts once";
    EXPECT_EQ(tap->view(), view);
    view->removeGestureRecognizer(tap);
    ASSERT_TRUE(view->gestureRecognizers());
    EXPECT_TRUE(view->gestureRecognizers()->empty());
    EXPECT_EQ(tap->view(), nullptr);
}

// The entry handed in belongs to the list the removal replaces (AddressSanitizer saw the read after it).
TEST_F(UIGestureRecognizerTest, Remove_ByAnEntryOfTheViewsOwnList_DetachesIt) {
    view->addGestureRecognizer(kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard"));
    // A weak reference is taken so that the test can observe the recogniser's destruction without
    // prolonging its life. The view's list must hold the sole strong reference for the final check
    // to pass.
    std::weak_ptr<kit::UIGestureRecognizer> gone = view->gestureRecognizers()->front();
    view->removeGestureRecognizer(view->gestureRecognizers()->front());
    EXPECT_TRUE(view->gestureRecognizers()->empty());
    EXPECT_TRUE(gone.expired()) << "nothing else held it";
}

TEST_F(UIGestureRecognizerTest, AddingToAnotherView_MovesTheRecogniser) {
    auto tap = kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard");
    view->addGestureRecognizer(tap);
    // A recogniser belongs to one view at a time, so adding it to the root also takes it out of
    // the first view's list.
    root->addGestureRecognizer(tap);
    EXPECT_TRUE(view->gestureRecognizers()->empty());
    EXPECT_EQ(tap->view(), root);
}

TEST_F(UIGestureRecognizerTest, Fire_RunsTheActionWithTheStepsState_ThenIsReadyAgain) {
    auto tap = kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard");
    // This repeats the pair already given to the constructor, and the count of 1 below shows that
    // a duplicate does not run twice.
    tap->addTarget(screen, "dismissKeyboard");
    view->addGestureRecognizer(tap);
    // The point is in the view's coordinates. The view starts at 100, 100 in the root, so 5, 5
    // becomes 105, 105 when Screen asks for the location with a null view.
    EXPECT_TRUE(tap->fire({.location = CGPoint{5, 5}}));
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(screen->states, std::vector<UIGestureRecognizerState>{UIGestureRecognizerState::ended});
    EXPECT_EQ(screen->where, (CGPoint{105, 105})) << "location in the root's coordinates";
    EXPECT_EQ(tap->state(), UIGestureRecognizerState::possible);
}

TEST_F(UIGestureRecognizerTest, Fire_DisabledDetachedOrTargetGone_RunsNothing) {
    auto tap = kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard");
    EXPECT_FALSE(tap->fire()) << "not on a view";
    view->addGestureRecognizer(tap);
    tap->setEnabled(false);
    EXPECT_FALSE(tap->fire());
    tap->setEnabled(true);
    // The weak reference must be taken before the reset, which drops the fixture's only strong
    // one.
    std::weak_ptr<Screen> gone = screen;
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "the recogniser does not keep its target";
    // The result tells that the recogniser fired, not that an action ran: it is true here although
    // the target has gone.
    EXPECT_TRUE(tap->fire());
}

TEST_F(UIGestureRecognizerTest, SimulateTap_ReachesTheNearestViewWithTapRecognisers) {
    // Neither the label nor its parent view has a recogniser, so the tap has to climb two levels
    // to the root.
    auto label = kit::make<UIView>(CGRect{0, 0, 10, 10});
    view->addSubview(label);
    auto swipe = kit::make<kit::UISwipeGestureRecognizer>(screen, "dismissKeyboard");
    swipe->setDirection(kit::UISwipeGestureRecognizerDirection::up);
    // The swipe shares the root and the same action with the tap recogniser, so if it fired too
    // the count would be 2.
    root->addGestureRecognizer(swipe);
    root->addGestureRecognizer(kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard"));
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(label), std::nullopt);
    EXPECT_EQ(screen->taps, 1) << "only the tap recogniser, not the swipe";
    EXPECT_EQ(swipe->direction(), 4u);
}

TEST_F(UIGestureRecognizerTest, SimulateTap_RefusedForUnreachableViewsOrWithoutRecognisers) {
    // The view is reachable at this point but neither it nor the root has a recogniser, which
    // gives this reason instead of a visibility one.
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(view), "no tap recogniser");
    view->addGestureRecognizer(kit::make<UITapGestureRecognizer>(screen, "dismissKeyboard"));
    // Hiding the root makes the view inside it unreachable as well. It is shown again before the
    // next obstacle, so that each refusal has a single cause.
    root->setHidden(true);
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(view), "hidden");
    root->setHidden(false);
    view->setUserInteractionEnabled(false);
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(view), "not interactive");
    EXPECT_EQ(screen->taps, 0);
}

TEST_F(UIGestureRecognizerTest, Defaults_AreThePlatforms) {
    auto tap = kit::make<UITapGestureRecognizer>();
    auto press = kit::make<kit::UILongPressGestureRecognizer>();
    auto swipe = kit::make<kit::UISwipeGestureRecognizer>();
    EXPECT_EQ(tap->numberOfTapsRequired(), 1);
    EXPECT_EQ(press->minimumPressDuration(), 0.5);
    EXPECT_EQ(swipe->direction(), kit::UISwipeGestureRecognizerDirection::right);
    // The numeric values are pinned as well as the names, so reordering the enumerators would fail
    // here.
    EXPECT_EQ(static_cast<int>(UIGestureRecognizerState::began), 1);
    EXPECT_EQ(static_cast<int>(UIGestureRecognizerState::changed), 2);
    EXPECT_EQ(static_cast<int>(UIGestureRecognizerState::ended), 3);
}

// The app's tap recogniser that carries a free text for its owner.
class TapWithParameter : public UITapGestureRecognizer {
  public:
    using UITapGestureRecognizer::UITapGestureRecognizer;
    std::optional<std::string> parameter;
};

TEST_F(UIGestureRecognizerTest, Subclass_WithAParameter_IsTheSenderOfItsAction) {
    std::optional<std::string> seen;
    auto owner = std::make_shared<kit::Object>();
    owner->registerAction("open:", [&](const kit::Object::Sender& sender) {
        // The cast succeeds only if the sender is the subclass object itself, so the parameter set
        // on it is still available inside the action.
        seen = std::dynamic_pointer_cast<TapWithParameter>(sender)->parameter;
    });
    // The inherited constructor takes the target and action just as the base class does, leaving
    // the parameter to be set separately.
    auto tap = kit::make<TapWithParameter>(owner, "open:");
    tap->parameter = "https://shop.test/p/1";
    view->addGestureRecognizer(tap);
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(view), std::nullopt);
    EXPECT_EQ(seen, "https://shop.test/p/1");
}

}  // namespace
