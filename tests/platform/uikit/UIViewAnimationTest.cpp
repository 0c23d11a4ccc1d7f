/*
 * Checks that animated changes land at once while their completions wait for a clock the test
 * moves by hand. Animations also leave a record of their name, timing, options and outcome in a
 * list shared by the whole process. The platform reset before a test empties that list and the
 * clock's pending work, so a test can address its own records by index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIView.h"
#include "uikit/UIViewAnimation.h"

namespace {

using kit::RunLoop;
using kit::UIView;
using kit::UIViewAnimation;

class UIViewAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        root = kit::make<UIView>(kit::CGRect{0, 0, 375, 667});
    }

    // The loading box's fade: alpha to 0 over 0.5 s, then every tag-2000 view goes, but only when finished.
    void fadeOutLoadingBoxes() {
        // A view with the tag must already be under root, since the change block uses the result
        // without a null check.
        auto box = root->viewWithTag(2000);
        // Held weakly, so a pending fade does not keep the whole tree alive; if root is gone by
        // then, the completion returns early.
        std::weak_ptr<UIView> weakRoot = root;
        UIView::animate(
            0.5, [box] { box->setAlpha(0); },
            [weakRoot](bool finished) {
                auto view = weakRoot.lock();
                // The loop below looks the tag up afresh after each removal, so several boxes all
                // go and it stops when none is left.
                if (!finished || !view) return;
                while (auto tagged = view->viewWithTag(2000)) tagged->removeFromSuperview();
            });
    }
    std::shared_ptr<UIView> root;
};

TEST_F(UIViewAnimationTest, Animate_AppliesTheEndStateAtOnce_AndCompletesOnTheClock) {
    auto box = kit::make<UIView>();
    box->setTag(2000);
    root->addSubview(box);
    fadeOutLoadingBoxes();
    EXPECT_EQ(box->alpha(), 0) << "the end state is there at once";
    EXPECT_EQ(box->superview(), root) << "the box stays during the fade";
    // Pumping runs what is due without moving the clock, so the 0.5 s completion stays pending.
    RunLoop::main().pump();
    EXPECT_EQ(box->superview(), root) << "the completion waits for the clock";
    RunLoop::main().advance(0.49);
    EXPECT_EQ(box->superview(), root);
    // 0.49 + 0.01 reaches the 0.5 s duration, and the completion removes the box.
    RunLoop::main().advance(0.01);
    EXPECT_EQ(box->superview(), nullptr);
    ASSERT_EQ(UIViewAnimation::recordedAnimations().size(), 1u);
    EXPECT_TRUE(UIViewAnimation::recordedAnimations()[0].completed);
    EXPECT_TRUE(UIViewAnimation::recordedAnimations()[0].finished);
}

TEST_F(UIViewAnimationTest, Animate_ReportedUnfinished_LeavesTheBoxInPlace) {
    // Two ways to an unfinished animation: a flag set before it starts, or ending it while it is
    // pending. The second has nothing to do beforehand, so its drive is empty and finishAll is
    // called after the fade has begun.
    struct Road {
        const char* name;
        void (*drive)();
    };
    for (const auto& road : {Road{"setNextFinished", [] { UIViewAnimation::setNextFinished(false); }},
                             Road{"finishAll", [] {}}}) {
        // SetUp's reset serves only the first pass; without this one, index 0 would still be the
        // previous road's record.
        kit::testing::resetPlatform();
        root = kit::make<UIView>();
        auto box = kit::make<UIView>();
        box->setTag(2000);
        root->addSubview(box);
        road.drive();
        fadeOutLoadingBoxes();
        if (std::string(road.name) == "finishAll") UIViewAnimation::finishAll(false);
        RunLoop::main().advance(1);
        EXPECT_EQ(box->superview(), root) << road.name;
        // Being unfinished does not roll the change back: the alpha stays at its end value.
        EXPECT_EQ(box->alpha(), 0) << road.name;
        EXPECT_FALSE(UIViewAnimation::recordedAnimations()[0].finished) << road.name;
        EXPECT_EQ(UIViewAnimation::pendingCount(), 0u) << road.name;
    }
}

TEST_F(UIViewAnimationTest, SetNextFinished_AppliesToOneAnimationOnly) {
    std::vector<bool> flags;
    UIViewAnimation::setNextFinished(false);
    UIView::animate(0.1, {}, [&](bool finished) { flags.push_back(finished); });
    UIView::animate(0.1, {}, [&](bool finished) { flags.push_back(finished); });
    RunLoop::main().advance(0.1);
    // The first animation uses the flag up, so the second reports true. Both fall due at 0.1 s and
    // complete in the order they were started.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST_F(UIViewAnimationTest, Completion_RunsAfterDelayPlusDuration_InTimeOrder) {
    std::vector<int> order;
    UIView::animate(1.0, 0.5, 0.5, 10, kit::UIViewAnimationOptions::curveLinear, {},
                    [&](bool) { order.push_back(1); });
    UIView::animate(0.3, {}, [&](bool) { order.push_back(2); });
    // The first animation is due at 0.5 + 1.0 = 1.5 s and the second at 0.3 s, so at 1.4 s only
    // the second has completed; another 0.1 s brings the first.
    RunLoop::main().advance(1.4);
    EXPECT_EQ(order, std::vector<int>{2});
    RunLoop::main().advance(0.1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    const auto& spring = UIViewAnimation::recordedAnimations()[0];
    EXPECT_EQ(spring.duration, 1.0);
    EXPECT_EQ(spring.delay, 0.5);
    EXPECT_EQ(spring.springDamping, 0.5);
    EXPECT_EQ(spring.springVelocity, 10);
    // The linear curve is the value 3 in the bits from 16 up, 196608 in all.
    EXPECT_EQ(spring.options, 3u << 16);
}

TEST_F(UIViewAnimationTest, RawKeyboardCurve_IsRecordedAsGiven) {
    // The value 7 in the curve bits, 458752 in all, must come through unmasked.
    std::uint32_t options = 7u << 16;
    UIView::animate(0.25, 0, options, [] {});
    EXPECT_EQ(UIViewAnimation::recordedAnimations().back().options, options);
}

TEST_F(UIViewAnimationTest, BeginCommit_RecordsTheNameAndDuration_ChangesApplyAtOnce) {
    auto view = kit::make<UIView>(kit::CGRect{0, 0, 375, 667});
    UIView::beginAnimations("animateView");
    UIView::setAnimationBeginsFromCurrentState(true);
    UIView::setAnimationDuration(0.3);
    // The settings apply to the block opened by beginAnimations, but the frame moves right here,
    // without waiting for the commit.
    view->setFrame(view->frame().offsetBy(0, -200));
    UIView::commitAnimations();
    EXPECT_EQ(view->frame().origin.y, -200);
    const auto& record = UIViewAnimation::recordedAnimations().back();
    EXPECT_EQ(record.name, "animateView");
    EXPECT_EQ(record.duration, 0.3);
    EXPECT_TRUE(record.options & kit::UIViewAnimationOptions::beginFromCurrentState);
}

TEST_F(UIViewAnimationTest, PerformWithoutAnimation_CompletesOnTheNextTurnNotInsideTheCall) {
    bool done = false;
    // The 5 s duration is dropped, yet the completion is still put off to the next turn, so a bare
    // pump is enough to run it.
    UIView::performWithoutAnimation([&] { UIView::animate(5, {}, [&](bool) { done = true; }); });
    EXPECT_FALSE(done);
    EXPECT_FALSE(UIViewAnimation::recordedAnimations().back().animated);
    RunLoop::main().pump();
    EXPECT_TRUE(done);
}

// An animation whose completion holds only a weak pointer never calls into a screen that went away.
TEST_F(UIViewAnimationTest, Completion_AfterTheViewIsGone_DoesNotTouchIt) {
    auto view = kit::make<UIView>();
    std::weak_ptr<UIView> weak = view;
    bool reached = false;
    // The change block holds the view strongly, the completion weakly. The view can expire only if
    // the change block is let go before the completion runs.
    UIView::animate(
        0.5, [view] { view->setAlpha(0); }, [weak, &reached](bool) { reached = !weak.expired(); });
    view.reset();
    RunLoop::main().advance(1);
    EXPECT_FALSE(reached);
}

}  // namespace
