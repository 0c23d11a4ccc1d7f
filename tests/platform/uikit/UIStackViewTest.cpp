/*
 * Checks that a stack view's arranged list and its subviews stay linked, and that its layout
 * settings are stored. Arranging a view also makes it a subview, and leaving the superview ends
 * the arrangement, but ending the arrangement leaves the view in place. The lists compared hold
 * shared pointers, so identity and order both count.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIStackView.h"

namespace {

using kit::UIStackView;
using kit::UIView;
using Views = std::vector<std::shared_ptr<UIView>>;

class UIStackViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The seller tab's phone buttons go into a vertical stack in order.
TEST_F(UIStackViewTest, AddArrangedSubview_AlsoAddsASubview_InOrder) {
    auto stack = kit::make<UIStackView>();
    stack->setAxis(kit::UILayoutConstraintAxis::vertical);
    auto a = kit::make<UIView>();
    auto b = kit::make<UIView>();
    stack->addArrangedSubview(a);
    stack->addArrangedSubview(b);
    EXPECT_EQ(stack->arrangedSubviews(), (Views{a, b}));
    EXPECT_EQ(stack->subviews(), (Views{a, b}));
    stack->addArrangedSubview(a);
    EXPECT_EQ(stack->arrangedSubviews(), (Views{b, a})) << "an arranged view added again moves to the end";
}

TEST_F(UIStackViewTest, RemoveArranged_KeepsTheSubview_RemoveFromSuperviewDropsBoth) {
    auto a = kit::make<UIView>();
    auto b = kit::make<UIView>();
    // An object has no shared owner while its constructor runs, so the views can join only
    // afterwards, yet they must be in place when make returns.
    auto stack = kit::make<UIStackView>(Views{a, b});
    EXPECT_EQ(stack->subviews(), (Views{a, b})) << "views given at construction join once shared";
    stack->removeArrangedSubview(a);
    EXPECT_EQ(stack->arrangedSubviews(), Views{b});
    EXPECT_EQ(a->superview(), stack);
    // The view leaves through its own call, not the stack's, and the stack must still drop it from
    // the arranged list.
    b->removeFromSuperview();
    EXPECT_TRUE(stack->arrangedSubviews().empty());
}

TEST_F(UIStackViewTest, Properties_AreRecordedWithThePlatformsRawValues) {
    auto stack = kit::make<UIStackView>();
    stack->setSpacing(8);
    stack->setDistribution(kit::UIStackViewDistribution::fillEqually);
    stack->setAlignment(kit::UIStackViewAlignment::center);
    EXPECT_EQ(stack->spacing(), 8);
    // The casts pin the numbers themselves; a comparison by name would still pass if the
    // enumerators were reordered.
    EXPECT_EQ(static_cast<int>(stack->distribution()), 1);
    EXPECT_EQ(static_cast<int>(stack->alignment()), 3);
}

}  // namespace
