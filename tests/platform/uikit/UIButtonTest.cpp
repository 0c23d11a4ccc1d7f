/*
 * Checks how a button picks its title and colour for its current state, when its label and image
 * view join the subviews, and how it sizes and lays out its content. Values are stored per state,
 * and a state without its own value falls back to another. State changes and setters feed through
 * to the label and image view, so the tests read the result there. The fixture gives each test a
 * fresh custom button of 120 by 40.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIButton.h"

namespace {

using kit::UIButton;
using kit::UIControlState;

class UIButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // A custom button starts without the tint-coloured title of the system type, which the
        // colour test relies on.
        button = kit::make<UIButton>(kit::UIButtonType::custom);
        button->setFrame({0, 0, 120, 40});
    }
    std::shared_ptr<UIButton> button;
};

TEST_F(UIButtonTest, Title_StateWithoutItsOwn_ShowsTheNormalOne) {
    button->setTitle("حذف کوپن", UIControlState::normal);
    button->setTitle("selected", UIControlState::selected);
    EXPECT_EQ(button->title(UIControlState::normal), "حذف کوپن");
    EXPECT_EQ(button->title(UIControlState::highlighted), "حذف کوپن");
    // A combined state without its own title uses the selected one, not the normal one, so the
    // fallback drops the highlight first.
    EXPECT_EQ(button->title(UIControlState::selected | UIControlState::highlighted), "selected");
    // The button is still in its normal state here, so giving the selected state a title has not
    // touched the label.
    EXPECT_EQ(button->titleLabel()->text(), "حذف کوپن");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "selected");
    EXPECT_EQ(button->titleLabel()->text(), "selected") << "the label follows the state";
}

TEST_F(UIButtonTest, TitleColor_Defaults_DependOnTheButtonType) {
    EXPECT_EQ(button->titleColor(UIControlState::normal), kit::UIColor::white());
    auto system = kit::make<UIButton>(kit::UIButtonType::system);
    // A system button takes its normal title colour from the tint, so changing the tint is enough
    // and no title colour is set.
    system->setTintColor(kit::UIColor::green());
    EXPECT_EQ(system->titleColor(UIControlState::normal), kit::UIColor::green());
    button->setTitleColor(kit::UIColor::red(), UIControlState::disabled);
    button->setTitle("x", UIControlState::normal);
    // The red was stored for the disabled state only; it reaches the label when the state changes.
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->textColor(), kit::UIColor::red());
}

TEST_F(UIButtonTest, Subviews_JoinOnlyWhenThereIsSomethingToShow) {
    // Checked before anything asks for the label or image view, so the count reflects a button
    // with no content at all.
    EXPECT_TRUE(button->subviews().empty());
    button->setImage(
        kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "refresh-icon", .size = {25, 25}}),
        UIControlState::normal);
    EXPECT_EQ(button->subviews().size(), 1u);
    EXPECT_EQ(button->imageView()->image()->name(), "refresh-icon");
    button->setTitle("t", UIControlState::normal);
    EXPECT_EQ(button->subviews().size(), 2u);
}

// The app's trick for an image right of its title: mirror the button, then its title and image back.
TEST_F(UIButtonTest, MirroredTransforms_StayAsSet_AndLayoutKeepsThem) {
    button->setTitle("عنوان", UIControlState::normal);
    button->setImage(kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "i", .size = {10, 10}}),
                     UIControlState::normal);
    auto mirror = kit::CGAffineTransform::scale(-1, 1);
    // Two passes show that setting a transform replaces it. If the second were combined with the
    // first, -1 times -1 would give the identity and the checks below would fail.
    for (int pass = 0; pass < 2; ++pass) {
        button->setTransform(mirror);
        button->titleLabel()->setTransform(mirror);
        button->imageView()->setTransform(mirror);
        button->imageView()->setContentMode(kit::UIViewContentMode::center);
    }
    // Layout assigns new frames to the label and image view; their transforms and the content mode
    // must come through it unchanged.
    button->layoutIfNeeded();
    EXPECT_EQ(button->transform(), mirror);
    EXPECT_EQ(button->titleLabel()->transform(), mirror);
    EXPECT_EQ(button->imageView()->transform(), mirror);
    EXPECT_EQ(button->imageView()->contentMode(), kit::UIViewContentMode::center);
    // Frames are in the button's own coordinates, before its mirroring. The image lies left of the
    // title there, so the flip puts it on the right on screen.
    EXPECT_LT(button->imageView()->frame().minX(), button->titleLabel()->frame().minX())
        << "inside the mirrored button the image still comes first";
}

TEST_F(UIButtonTest, AccessibilityHintAndTag_CarryTheAppsData) {
    button->setAccessibilityHint("12");
    button->setTag(3);
    EXPECT_EQ(button->accessibilityHint(), "12");
    EXPECT_EQ(button->tag(), 3);
}

TEST_F(UIButtonTest, IntrinsicContentSize_AddsImageTitleAndContentInsets) {
    button->setImage(kit::make<kit::UIImage>(kit::UIImageDescriptor{.size = {15, 15}}),
                     UIControlState::normal);
    // The insets run top, left, bottom, right: 4 + 15 + 4 = 23 wide and 2 + 15 + 2 = 19 high. With
    // no title set, the title adds nothing.
    button->setContentEdgeInsets({2, 4, 2, 4});
    EXPECT_EQ(button->intrinsicContentSize(), (kit::CGSize{23, 19}));
}

}  // namespace
