#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UITextViewFixed.h"
#include "uikit/Object.h"

namespace app {
namespace {

class UITextViewFixedTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITextViewFixedTest, Layout_InsetsChangedFromOutside_ReturnToZero) {
    auto view = kit::make<UITextViewFixed>(kit::CGRect{0, 0, 200, 100});
    view->setText("متن");
    view->layoutIfNeeded();
    EXPECT_EQ(view->textContainerInset(), kit::UIEdgeInsets::zero());
    EXPECT_EQ(view->textContainer().lineFragmentPadding, 0);

    view->setTextContainerInset({8, 8, 8, 8});
    view->textContainer().lineFragmentPadding = 5;
    view->layoutIfNeeded();
    EXPECT_EQ(view->textContainerInset(), kit::UIEdgeInsets::zero());
    EXPECT_EQ(view->textContainer().lineFragmentPadding, 0);
    // Once the insets are back at zero, a pass no longer asks for the next one.
    view->layoutIfNeeded();
    EXPECT_FALSE(view->needsLayout());
}

}  // namespace
}  // namespace app
