/*
 * Checks the translation and velocity that a pan recognizer reports while simulated events are
 * fired at it. One test resets the translation inside the action, so that each call sees only the
 * latest step; the other reads a single movement in two coordinate systems.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {

using kit::CGPoint;
using kit::UIGestureRecognizerState;
using kit::UIPanGestureRecognizer;

class UIPanGestureRecognizerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// A drawer-like pan handler that moves by the step since the last call and resets the translation.
TEST_F(UIPanGestureRecognizerTest, SetTranslationInTheAction_MakesEachStepRelative) {
    auto view = kit::make<kit::UIView>(kit::CGRect{0, 0, 375, 667});
    std::vector<CGPoint> steps;
    auto owner = std::make_shared<kit::Object>();
    owner->registerAction("pan:", [&](const kit::Object::Sender& sender) {
        auto pan = std::dynamic_pointer_cast<UIPanGestureRecognizer>(sender);
        steps.push_back(pan->translation(pan->view()));
        // The fired events carry the total movement since the start, so this makes the current
        // total the new zero for later reads.
        pan->setTranslation(CGPoint::zero(), pan->view());
    });
    auto pan = kit::make<UIPanGestureRecognizer>(owner, "pan:");
    view->addGestureRecognizer(pan);
    EXPECT_TRUE(pan->fire({.state = UIGestureRecognizerState::began, .translation = {0, 0}}));
    EXPECT_TRUE(pan->fire(
        {.state = UIGestureRecognizerState::changed, .translation = {30, 0}, .velocity = {300, 0}}));
    EXPECT_EQ(pan->velocity(view), (CGPoint{300, 0}));
    EXPECT_TRUE(pan->fire({.state = UIGestureRecognizerState::changed, .translation = {45, 5}}));
    EXPECT_TRUE(pan->fire({.state = UIGestureRecognizerState::ended, .translation = {45, 5}}));
    // After the reset at 30, 0 the event at 45, 5 reads as 15, 5. The final event repeats that
    // total, so it reads as zero.
    EXPECT_EQ(steps, (std::vector<CGPoint>{{0, 0}, {30, 0}, {15, 5}, {0, 0}}));
}

TEST_F(UIPanGestureRecognizerTest, Translation_InAScaledView_IsScaledToIt) {
    auto root = kit::make<kit::UIView>(kit::CGRect{0, 0, 375, 667});
    auto scaled = kit::make<kit::UIView>(kit::CGRect{0, 0, 100, 100});
    root->addSubview(scaled);
    scaled->setTransform(kit::CGAffineTransform::scale(2, 2));
    auto pan = kit::make<UIPanGestureRecognizer>();
    root->addGestureRecognizer(pan);
    EXPECT_TRUE(pan->fire({.state = UIGestureRecognizerState::changed, .translation = {40, 10}}));
    EXPECT_EQ(pan->translation(root), (CGPoint{40, 10}));
    // The view is drawn at twice its size, so a movement of 40, 10 in the root is half as long in
    // its own coordinates: 20, 5.
    EXPECT_EQ(pan->translation(scaled), (CGPoint{20, 5}));
}

}  // namespace
