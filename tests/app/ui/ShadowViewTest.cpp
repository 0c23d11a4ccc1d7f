/*
 * Checks when a shadowed view copies its style values to its layer and when it redraws the outline
 * of its shadow. Each test starts on a reset platform with a new 100 by 60 view, and
 * expectDefaultStyle compares the layer with the whole default style. Assigning a property or
 * waking from a nib applies the style, while the outline is a separate step that follows layout or
 * waking.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/ShadowView.h"
#include "ui/UIColorExt.h"
#include "uikit/Object.h"

namespace app {
namespace {

class ShadowViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        view_ = kit::make<ShadowView>(kit::CGRect{0, 0, 100, 60});
    }

    void expectDefaultStyle() const {
        const kit::CALayer& layer = *view_->layer();
        EXPECT_EQ(layer.cornerRadius(), 5);
        EXPECT_EQ(layer.shadowColor(), UIColorExt::color(UIColorExt::my::blacklight));
        EXPECT_EQ(layer.shadowOffset(), (kit::CGSize{0, 1}));
        EXPECT_EQ(layer.shadowRadius(), 5);
        EXPECT_FLOAT_EQ(layer.shadowOpacity(), 0.2f);
        EXPECT_FALSE(layer.masksToBounds());
    }

    std::shared_ptr<ShadowView> view_;
};

TEST_F(ShadowViewTest, InitInCode_NothingAssigned_LeavesThePlainLayer) {
    // The getters already report the defaults while the layer still holds zeros, and a layout pass
    // alone does not copy them over.
    EXPECT_EQ(view_->cornerRadius(), 5);
    EXPECT_FLOAT_EQ(view_->shadowOpacity(), 0.2f);
    EXPECT_EQ(view_->layer()->cornerRadius(), 0);
    EXPECT_EQ(view_->layer()->shadowOpacity(), 0);
    view_->layoutIfNeeded();
    EXPECT_EQ(view_->layer()->shadowOpacity(), 0);
    EXPECT_EQ(view_->layer()->cornerRadius(), 0);
}

TEST_F(ShadowViewTest, AssignAnyProperty_AppliesTheWholeStyleAtOnce) {
    // 5 is already the default radius, so it is the act of assigning, not a changed value, that
    // applies the style.
    view_->setShadowRadius(5);
    expectDefaultStyle();
}

TEST_F(ShadowViewTest, AssignOpacityZero_HidesTheShadowAtOnce) {
    view_->setShadowOpacity(0.5f);
    view_->setShadowOpacity(0);
    EXPECT_EQ(view_->layer()->shadowOpacity(), 0);
}

TEST_F(ShadowViewTest, AssignCornerRadius_OutlineKeepsTheOldRadiusUntilLayout) {
    view_->layoutIfNeeded();
    ASSERT_TRUE(view_->layer()->shadowPath());
    view_->setCornerRadius(12);
    EXPECT_EQ(view_->layer()->cornerRadius(), 12);
    // The first layout drew the path with radius 0, and assigning 12 reaches the layer but not
    // that path. It stays stale until the next layout.
    EXPECT_EQ(view_->layer()->shadowPath()->cornerRadii().width, 0);
    view_->setNeedsLayout();
    view_->layoutIfNeeded();
    EXPECT_EQ(*view_->layer()->shadowPath(), kit::UIBezierPath::roundedRect({0, 0, 100, 60}, 12));
}

TEST_F(ShadowViewTest, AwakeFromNib_AppliesStyleAndOutline) {
    auto loaded = kit::make<ShadowView>(kit::Coder{});
    // The frame must be set before waking, because waking draws the outline from the current
    // bounds, here 40 by 20.
    loaded->setFrame({0, 0, 40, 20});
    view_ = loaded;
    view_->awakeFromNib();
    expectDefaultStyle();
    EXPECT_EQ(*view_->layer()->shadowPath(), kit::UIBezierPath::roundedRect({0, 0, 40, 20}, 5));
}

TEST_F(ShadowViewTest, Layout_BoundsChanged_OutlineFollows) {
    view_->awakeFromNib();
    view_->setFrame({0, 0, 200, 80});
    view_->layoutIfNeeded();
    EXPECT_EQ(view_->layer()->shadowPath()->bounds(), (kit::CGRect{0, 0, 200, 80}));
}

}  // namespace
}  // namespace app
