/*
 * Checks that a blur view's content view takes on its size and that the effect it was made with
 * can be read back.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIVisualEffectView.h"

namespace {

class UIVisualEffectViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIVisualEffectViewTest, ContentView_FillsTheViewAsItIsResized) {
    auto blur =
        kit::make<kit::UIVisualEffectView>(std::make_shared<kit::UIBlurEffect>(kit::UIBlurEffectStyle::dark));
    blur->setFrame({0, 0, 375, 120});
    EXPECT_EQ(blur->contentView()->frame(), (kit::CGRect{0, 0, 375, 120}));
    // The effect is cast to the blur type first, since its style can only be read there.
    auto effect = std::dynamic_pointer_cast<kit::UIBlurEffect>(blur->effect());
    ASSERT_TRUE(effect);
    EXPECT_EQ(static_cast<int>(effect->style()), 2);
}

}  // namespace
