/*
 * Checks that PaddingLabel adds its four insets to the measured size and takes them off the
 * rectangle in which text is drawn. A plain label with the same text serves as the yardstick, so
 * no text size is hard-coded. Drawing happens during layout, which is why the tests lay a label
 * out before reading its drawn rectangle.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/PaddingLabel.h"
#include "uikit/Object.h"

namespace app {
namespace {

class PaddingLabelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The uneven case gives each side its own value, so mixing up two sides changes a result.
struct InsetCase {
    const char* what;
    kit::UIEdgeInsets insets;  // top, left, bottom, right
};

// For insets 1, 2, 3, 4 the size grows by 6 in width and 4 in height, and the text rectangle in a
// 200 by 40 label is 194 by 36 starting at (2, 1).
TEST_F(PaddingLabelTest, MeasureAndDraw_Insets_GrowTheSizeAndShrinkTheTextRect) {
    const InsetCase cases[] = {
        {"defaults", {5, 5, 5, 5}},
        {"uneven", {1, 2, 3, 4}},
        {"none", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto plain = kit::make<kit::UILabel>(kit::CGRect{0, 0, 200, 40});
        auto padded = kit::make<PaddingLabel>(kit::CGRect{0, 0, 200, 40});
        for (auto* label :
             {static_cast<kit::UILabel*>(plain.get()), static_cast<kit::UILabel*>(padded.get())}) {
            label->setText("سلام دنیا");
        }
        padded->setTopInset(c.insets.top);
        padded->setLeftInset(c.insets.left);
        padded->setBottomInset(c.insets.bottom);
        padded->setRightInset(c.insets.right);

        const kit::CGSize natural = plain->intrinsicContentSize();
        const kit::CGSize size = padded->intrinsicContentSize();
        EXPECT_EQ(size.width, natural.width + c.insets.left + c.insets.right) << c.what;
        EXPECT_EQ(size.height, natural.height + c.insets.top + c.insets.bottom) << c.what;

        padded->layoutIfNeeded();
        // Nothing is recorded until the label has been drawn, so this guards the dereference
        // below.
        ASSERT_TRUE(padded->drawnTextRect()) << c.what;
        EXPECT_EQ(*padded->drawnTextRect(),
                  (kit::CGRect{c.insets.left, c.insets.top, 200 - c.insets.left - c.insets.right,
                               40 - c.insets.top - c.insets.bottom}))
            << c.what;
    }
}

// Both ways of construction must set the same defaults, whether the label comes from code or from
// a decoded scene.
TEST_F(PaddingLabelTest, Init_FrameOrCoder_StartsWithFivePointInsets) {
    auto fromFrame = kit::make<PaddingLabel>(kit::CGRect{0, 0, 10, 10});
    auto fromCoder = kit::make<PaddingLabel>(kit::Coder{});
    for (const auto& label : {fromFrame, fromCoder}) {
        EXPECT_EQ(label->topInset(), 5);
        EXPECT_EQ(label->leftInset(), 5);
        EXPECT_EQ(label->bottomInset(), 5);
        EXPECT_EQ(label->rightInset(), 5);
    }
}

// Setting an inset does not request a layout, so the next layoutIfNeeded has nothing to do and the
// text stays at y 5. Code that changes an inset on a visible label must call setNeedsLayout itself
// to move the text to y 10.
TEST_F(PaddingLabelTest, SetInset_DrawnLabel_KeepsTheOldRectUntilTheNextDrawing) {
    auto label = kit::make<PaddingLabel>(kit::CGRect{0, 0, 100, 30});
    label->setText("متن");
    label->layoutIfNeeded();
    label->setTopInset(10);
    EXPECT_FALSE(label->needsLayout());
    label->layoutIfNeeded();
    EXPECT_EQ(label->drawnTextRect()->origin.y, 5);
    label->setNeedsLayout();
    label->layoutIfNeeded();
    EXPECT_EQ(label->drawnTextRect()->origin.y, 10);
}

}  // namespace
}  // namespace app
