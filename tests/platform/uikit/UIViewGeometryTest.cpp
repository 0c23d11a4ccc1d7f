/*
 * Checks how UIView's geometry hangs together: frame against bounds, centre and transform, then
 * resizing masks, point conversion, hit testing, touch refusal and size fitting. The tests build
 * small view trees, change a property or two and compare exact rectangles and points, so the
 * expected numbers are the contract. The fixture resets the platform before each test, so nothing
 * set up by one test reaches the next. Two small subclasses override hooks of UIView to give it a
 * fixed fitting size or a switchable enabled state.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIView.h"

namespace {

using kit::CGPoint;
using kit::CGRect;
using kit::CGSize;
using kit::UIView;
using kit::UIViewAutoresizing;

class UIViewGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Reports one fitting size whatever space it is offered, so a test can tell a size that came from
// sizeThatFits from one that was already there.
class FixedSizeView : public UIView {
  public:
    using UIView::UIView;
    CGSize sizeThatFits(const CGSize&) const override { return {30, 12}; }
};

// Enabled state of a control, without building one.
class SwitchableView : public UIView {
  public:
    // Public, so that a test case can flip it directly between building the view and asking for
    // the refusal.
    bool enabled = true;

  protected:
    bool isTouchEnabled() const override { return enabled; }
};

// Position is kept as a centre and size as bounds, with the frame following from both: the centre
// is 10 + 100/2 = 60 and 20 + 50/2 = 45.
TEST_F(UIViewGeometryTest, Frame_BoundsAndCenterStayInStep) {
    auto view = kit::make<UIView>(CGRect(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), CGRect(0, 0, 100, 50));
    EXPECT_EQ(view->center(), (CGPoint{60, 45}));
    // Only the position changes here. The size stays 100 by 50, so the frame's origin lands half a
    // size before the new centre, at -50 and -25.
    view->setCenter({0, 0});
    EXPECT_EQ(view->frame(), CGRect(-50, -25, 100, 50));
    // A new bounds size grows or shrinks the view around its centre, not from its top left corner.
    // The centre is still (0, 0), so a 10 by 10 view starts at (-5, -5).
    view->setBounds(CGRect(0, 0, 10, 10));
    EXPECT_EQ(view->frame(), CGRect(-5, -5, 10, 10));
}

TEST_F(UIViewGeometryTest, Transform_MirrorKeepsFrame_ScaleShrinksItAroundCentre) {
    auto view = kit::make<UIView>(CGRect(10, 20, 100, 50));
    // A mirror about the centre maps the rectangle onto itself, so the frame can't show that it
    // was applied. The layer is asked as well for that reason.
    view->setTransform(kit::CGAffineTransform::horizontalMirror());
    EXPECT_EQ(view->frame(), CGRect(10, 20, 100, 50));
    EXPECT_EQ(view->layer()->affineTransform(), kit::CGAffineTransform::horizontalMirror());
    // Scaling keeps the centre at (60, 45). The shown size is 50 by 25, which puts the origin at
    // 60 - 25 = 35 and 45 - 12.5 = 32.5. Bounds are in the view's own coordinates and ignore the
    // transform.
    view->setTransform(kit::CGAffineTransform::scale(0.5, 0.5));
    EXPECT_EQ(view->frame(), CGRect(35, 32.5, 50, 25));
    EXPECT_EQ(view->bounds(), CGRect(0, 0, 100, 50));
}

TEST_F(UIViewGeometryTest, Autoresizing_OnlyFlexibleWidthAndHeightFollowTheSuperview) {
    auto parent = kit::make<UIView>(CGRect(0, 0, 320, 480));
    struct Child {
        std::uint32_t mask;
        CGRect expected;
    };
    // The parent grows by 375 - 320 = 55 in width and 667 - 480 = 187 in height. A flexible side
    // takes the whole difference, 100 + 55 = 155 or 100 + 187 = 287. Flexible margins move
    // nothing, as the last row shows.
    const Child children[] = {
        {UIViewAutoresizing::none, CGRect(10, 10, 100, 100)},
        {UIViewAutoresizing::flexibleWidth, CGRect(10, 10, 155, 100)},
        {UIViewAutoresizing::flexibleHeight, CGRect(10, 10, 100, 287)},
        {UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight, CGRect(10, 10, 155, 287)},
        {UIViewAutoresizing::flexibleLeftMargin | UIViewAutoresizing::flexibleTopMargin,
         CGRect(10, 10, 100, 100)},
    };
    std::vector<std::shared_ptr<UIView>> views;
    for (const auto& c : children) {
        auto view = kit::make<UIView>(CGRect(10, 10, 100, 100));
        // Mask and parent have to be in place before the parent is resized, because it is the
        // change of the parent's size that the children react to.
        view->setAutoresizingMask(c.mask);
        parent->addSubview(view);
        views.push_back(view);
    }
    parent->setFrame(CGRect(0, 0, 375, 667));
    for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->frame(), children[i].expected) << i;
    // With the switch off, shrinking the parent back leaves the child at the 155 it had reached
    // instead of returning it to 100.
    parent->setAutoresizesSubviews(false);
    parent->setFrame(CGRect(0, 0, 320, 480));
    EXPECT_EQ(views[1]->frame(), CGRect(10, 10, 155, 100));
}

TEST_F(UIViewGeometryTest, Autoresizing_ReachesGrandchildrenThroughResizedChild) {
    auto root = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto child = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto grandchild = kit::make<UIView>(CGRect(0, 0, 100, 100));
    child->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    grandchild->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    root->addSubview(child);
    child->addSubview(grandchild);
    // Only the root is resized. The child follows from 100 to 300, and that change of its own size
    // must in turn resize the grandchild.
    root->setFrame(CGRect(0, 0, 300, 100));
    EXPECT_EQ(grandchild->frame().size.width, 300);
}

TEST_F(UIViewGeometryTest, Convert_BetweenNestedAndSiblingViews) {
    auto root = kit::make<UIView>(CGRect(0, 0, 375, 667));
    auto panel = kit::make<UIView>(CGRect(10, 100, 200, 200));
    auto button = kit::make<UIView>(CGRect(20, 30, 50, 20));
    auto sibling = kit::make<UIView>(CGRect(100, 0, 100, 100));
    root->addSubview(panel);
    panel->addSubview(button);
    root->addSubview(sibling);
    // Origins add up on the way to the root: 10 + 20 = 30 and 100 + 30 = 130. A null target gives
    // the same answer as the root, which itself sits at (0, 0).
    EXPECT_EQ(button->convertTo(CGPoint{0, 0}, nullptr), (CGPoint{30, 130}));
    EXPECT_EQ(button->convertTo(CGPoint{0, 0}, root), (CGPoint{30, 130}));
    // Between branches the point goes up to the common root and down again: (5, 5) becomes (35,
    // 135) there, and taking off the sibling's origin (100, 0) leaves (-65, 135). Results may be
    // negative.
    EXPECT_EQ(button->convertTo(CGPoint{5, 5}, sibling), (CGPoint{-65, 135}));
    EXPECT_EQ(sibling->convertFrom(CGPoint{5, 5}, button), (CGPoint{-65, 135}));
    EXPECT_EQ(button->convertFrom(CGPoint{30, 130}, nullptr), (CGPoint{0, 0}));
    EXPECT_EQ(button->convertTo(button->bounds(), root), CGRect(30, 130, 50, 20));
    // A scrolled superview (bounds origin moved) shifts what its subviews show.
    panel->setBounds(CGRect(0, 50, 200, 200));
    // The panel's size is unchanged, so its frame stays put and only the bounds origin counts: 100
    // + 30 - 50 = 80.
    EXPECT_EQ(button->convertTo(CGPoint{0, 0}, root), (CGPoint{30, 80}));
}

TEST_F(UIViewGeometryTest, Convert_MirroredSuperview_FlipsX) {
    auto root = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto bar = kit::make<UIView>(CGRect(0, 0, 100, 20));
    auto image = kit::make<UIView>(CGRect(0, 0, 10, 10));
    root->addSubview(bar);
    bar->addSubview(image);
    bar->setTransform(kit::CGAffineTransform::horizontalMirror());
    // The bar flips about its middle at x = 50, so the span 0 to 10 becomes 100 down to 90. The
    // result is a normal rectangle again, with its left edge at 90 and a positive width.
    EXPECT_EQ(image->convertTo(image->bounds(), root), CGRect(90, 0, 10, 10));
}

TEST_F(UIViewGeometryTest, HitTest_FrontMostVisibleInteractiveViewWins) {
    auto root = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto back = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto front = kit::make<UIView>(CGRect(0, 0, 50, 50));
    root->addSubview(back);
    root->addSubview(front);
    // The subview added last lies in front and is tried first. Where it doesn't cover the point,
    // as at (60, 60), the one behind answers.
    EXPECT_EQ(root->hitTest({10, 10}), front);
    EXPECT_EQ(root->hitTest({60, 60}), back);
    EXPECT_EQ(root->hitTest({200, 200}), nullptr);
    front->setHidden(true);
    EXPECT_EQ(root->hitTest({10, 10}), back);
    front->setHidden(false);
    // An alpha just above zero already counts as invisible to touches, so the limit is not an
    // exact comparison with 0.
    front->setAlpha(0.005);
    EXPECT_EQ(root->hitTest({10, 10}), back);
    front->setAlpha(1);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({10, 10}), back);
    // When no subview takes the point, the view that was asked answers itself, as long as the
    // point is within it.
    back->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({10, 10}), root);
}

TEST_F(UIViewGeometryTest, HitTest_SubviewOutsideParentBounds_IsNotReached) {
    auto root = kit::make<UIView>(CGRect(0, 0, 100, 100));
    auto small = kit::make<UIView>(CGRect(0, 0, 10, 10));
    auto poking = kit::make<UIView>(CGRect(20, 20, 10, 10));
    root->addSubview(small);
    small->addSubview(poking);
    // The point is inside the inner view's frame but outside the 10 by 10 parent. The parent is
    // ruled out first, and its subviews with it.
    EXPECT_EQ(root->hitTest({25, 25}), root);
}

TEST_F(UIViewGeometryTest, TouchRefusal_NamesTheReason) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; all they
        // touch comes in as arguments.
        void (*setup)(UIView& parent, SwitchableView& target);
        std::optional<std::string> reason;
    };
    // Hiding the parent or making it non-interactive refuses the target too, with the same words
    // as if the target itself were at fault. The first row expects no reason, although the target
    // is made without a frame.
    const Case cases[] = {
        {[](UIView&, SwitchableView&) {}, std::nullopt},
        {[](UIView&, SwitchableView& t) { t.setHidden(true); }, "hidden"},
        {[](UIView& p, SwitchableView&) { p.setHidden(true); }, "hidden"},
        {[](UIView&, SwitchableView& t) { t.setAlpha(0); }, "transparent"},
        {[](UIView& p, SwitchableView&) { p.setUserInteractionEnabled(false); }, "not interactive"},
        {[](UIView&, SwitchableView& t) { t.enabled = false; }, "disabled"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A fresh pair for each case keeps the state set by one row from deciding the next.
        auto parent = kit::make<UIView>(CGRect(0, 0, 100, 100));
        auto target = kit::make<SwitchableView>();
        parent->addSubview(target);
        cases[i].setup(*parent, *target);
        EXPECT_EQ(target->touchRefusal(), cases[i].reason) << "case " << i;
    }
}

TEST_F(UIViewGeometryTest, SizeToFit_KeepsTopLeftCorner) {
    auto view = kit::make<FixedSizeView>(CGRect(40, 50, 200, 200));
    // Keeping the corner at (40, 50) means the centre has to move, from (140, 150) to (55, 56),
    // since a bare change of bounds would shrink the view around its middle.
    view->sizeToFit();
    EXPECT_EQ(view->frame(), CGRect(40, 50, 30, 12));
    auto plain = kit::make<UIView>(CGRect(1, 2, 3, 4));
    // A plain view fits its current size, so fitting it changes nothing, and it reports the marker
    // for no intrinsic size on both axes.
    plain->sizeToFit();
    EXPECT_EQ(plain->frame(), CGRect(1, 2, 3, 4));
    EXPECT_EQ(plain->intrinsicContentSize(), (CGSize{UIView::noIntrinsicMetric, UIView::noIntrinsicMetric}));
}

TEST_F(UIViewGeometryTest, ViewMadeWithoutFactory_StillAutoresizesSubviews) {
    // Built with make_shared instead of kit::make on purpose: resizing subviews must not depend on
    // anything the factory does after construction.
    auto parent = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
    auto child = kit::make<UIView>(CGRect(0, 0, 100, 100));
    child->setAutoresizingMask(UIViewAutoresizing::flexibleHeight);
    parent->addSubview(child);
    parent->setFrame(CGRect(0, 0, 100, 150));
    EXPECT_EQ(child->frame().size.height, 150);
}

}  // namespace
