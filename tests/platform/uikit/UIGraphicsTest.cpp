/*
 * Checks the stack of image contexts behind the UIGraphics functions and the image taken from the
 * current one. A begin call pushes an entry and an end call pops it, so the two must be paired
 * even when no usable context results. The stack is shared state that a platform reset empties.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIGraphics.h"

namespace {

class UIGraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIGraphicsTest, ImageContextStack_NestsAndRefusesEmptySizes) {
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), nullptr);
    EXPECT_EQ(kit::UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    kit::UIGraphicsBeginImageContextWithOptions({10, 10}, false, 0);
    auto outer = kit::UIGraphicsGetCurrentContext();
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->pixelWidth(), 20);  // scale 0 is the screen's 2
    // A zero width still pushes an entry, but one without a context. The current context is
    // therefore null instead of the outer one, and the outer returns after the matching end.
    kit::UIGraphicsBeginImageContextWithOptions({0, 10}, false, 1);
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), nullptr);
    kit::UIGraphicsEndImageContext();
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), outer);
    // A million points each way would need 10^12 pixels, so this is refused just like the empty
    // size.
    kit::UIGraphicsBeginImageContextWithOptions({1e6, 1e6}, false, 1);
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), nullptr);
    kit::UIGraphicsEndImageContext();
    kit::UIGraphicsEndImageContext();
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), nullptr);
    kit::UIGraphicsEndImageContext();  // one too many is harmless
}

TEST_F(UIGraphicsTest, ImageFromContext_HasContextScaleAndPixels) {
    kit::UIGraphicsBeginImageContextWithOptions({3, 2}, false, 2);
    kit::UIGraphicsGetCurrentContext()->setFillColor(kit::UIColor::black());
    kit::UIGraphicsGetCurrentContext()->fill(kit::CGRect(0, 0, 3, 2));
    auto image = kit::UIGraphicsGetImageFromCurrentImageContext();
    kit::UIGraphicsEndImageContext();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (kit::CGSize{3, 2}));
    EXPECT_EQ(image->cgImage()->width(), 6);
    // At scale 2 the 3 by 2 points become 6 by 4 pixels, so 5, 3 is the last pixel, and its full
    // alpha shows that the fill reached the far corner.
    EXPECT_EQ(image->cgImage()->pixel(5, 3).a, 255);
}

TEST_F(UIGraphicsTest, Reset_EmptiesTheStack) {
    kit::UIGraphicsBeginImageContext({4, 4});
    kit::testing::resetPlatform();
    EXPECT_EQ(kit::UIGraphicsGetCurrentContext(), nullptr);
}

}  // namespace
