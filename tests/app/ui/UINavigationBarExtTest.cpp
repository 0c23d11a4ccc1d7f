/*
 * Checks the gradient drawn as a navigation bar's background image: its height, its scale and the
 * direction of its colours, read from the top and bottom pixels.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UINavigationBarExt.h"
#include "uikit/Object.h"

namespace app {
namespace {

class UINavigationBarExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The added height is at least 20. On a bar 44 high, 0 and 20 both give 44 + 20 = 64, and 40 gives
// 84.
TEST_F(UINavigationBarExtTest, SetGradientBackground_Height_MakesTheImageTallerByItOrByTwenty) {
    const struct {
        kit::CGFloat height;
        kit::CGFloat imageHeight;
    } cases[] = {{0, 64}, {20, 64}, {40, 84}};
    for (const auto& c : cases) {
        auto bar = kit::make<kit::UINavigationBar>(kit::CGRect{0, 0, 320, 44});
        UINavigationBarExt::setGradientBackgroundWithColors(
            *bar, {kit::UIColor(1, 0, 0, 1), kit::UIColor(0, 0, 1, 1)}, c.height);
        const auto image = bar->backgroundImage(kit::UIBarMetricsKind::defaultMetrics);
        ASSERT_TRUE(image) << c.height;
        EXPECT_EQ(image->size(), (kit::CGSize{320, c.imageHeight})) << c.height;
        EXPECT_EQ(image->scale(), 1);
        ASSERT_TRUE(image->cgImage());
        // Red is at the top and blue at the bottom, so the gradient runs downwards. The limit of
        // 240 leaves room for end rows that are already slightly blended.
        EXPECT_GT(image->cgImage()->pixel(0, 0).r, 240);
        // At scale 1 a point is a pixel, so the last row is the image height less 1.
        EXPECT_GT(image->cgImage()->pixel(0, static_cast<int>(c.imageHeight) - 1).b, 240);
    }
}

}  // namespace
}  // namespace app
