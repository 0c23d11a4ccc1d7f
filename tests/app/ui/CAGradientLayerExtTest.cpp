/*
 * Checks the gradient layer's set-up and its rendering to an image. Direction is tested twice,
 * first through the layer's points and then through pixels at opposite corners of the bitmap.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/CAGradientLayerExt.h"

namespace app {
namespace {

class CAGradientLayerExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(CAGradientLayerExtTest, InitWithFrame_Colours_RunTopToBottomInOrder) {
    const std::vector<kit::UIColor> colours = {kit::UIColor(1, 0, 0, 1), kit::UIColor(0, 0, 1, 1)};
    const auto layer = CAGradientLayerExt::initWithFrame({0, 0, 10, 20}, colours);
    EXPECT_EQ(layer->frame(), (kit::CGRect{0, 0, 10, 20}));
    EXPECT_EQ(layer->colors(), colours);
    // Gradient points are in unit coordinates: x stays 0 while y runs from 0 to 1, so the colours
    // change only from top to bottom.
    EXPECT_EQ(layer->startPoint(), (kit::CGPoint{0, 0}));
    EXPECT_EQ(layer->endPoint(), (kit::CGPoint{0, 1}));
}

TEST_F(CAGradientLayerExtTest, CreatGradientImage_Layer_IsItsBoundsAtScaleOneFromFirstToLastColour) {
    // With 64 rows the first row's centre lies 1/128 of the way down: red is about 253 and blue
    // about 2, well inside the limits of 240 and 15.
    const auto layer = CAGradientLayerExt::initWithFrame(
        {0, 0, 4, 64}, {kit::UIColor(1, 0, 0, 1), kit::UIColor(0, 0, 1, 1)});
    const auto image = CAGradientLayerExt::creatGradientImage(*layer);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->size(), (kit::CGSize{4, 64}));
    const auto bitmap = image->cgImage();
    ASSERT_TRUE(bitmap);
    EXPECT_GT(bitmap->pixel(0, 0).r, 240);
    EXPECT_LT(bitmap->pixel(0, 0).b, 15);
    EXPECT_GT(bitmap->pixel(3, 63).b, 240);
    EXPECT_LT(bitmap->pixel(3, 63).r, 15);
}

TEST_F(CAGradientLayerExtTest, CreatGradientImage_EmptyLayer_GivesNone) {
    // A zero width is enough to make the layer empty, even with a height of 30.
    const auto layer = CAGradientLayerExt::initWithFrame({0, 0, 0, 30}, {kit::UIColor::white()});
    EXPECT_EQ(CAGradientLayerExt::creatGradientImage(*layer), nullptr);
}

}  // namespace
}  // namespace app
