/*
 * Renders gradient layers off screen and checks single pixels against the colours expected at that
 * place. Most tests draw through a helper that opens an image context of the layer's size at scale
 * 1, so one point is one pixel and a row number maps directly to a position along the gradient.
 * The last test draws a parent layer into its own context to check where a gradient sublayer
 * lands. Blended pixels are compared with a tolerance, flat areas exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/CAGradientLayer.h"
#include "uikit/HexColor.h"
#include "uikit/UIGraphics.h"

namespace {

using kit::CGRect;
using kit::Pixel;
using kit::UIColor;

class CAGradientLayerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Renders the layer into an image of its bounds at scale 1, as the gradient-image helper does.
    static std::shared_ptr<const kit::CGImage> gradientImage(const kit::CAGradientLayer& layer) {
        kit::UIGraphicsBeginImageContextWithOptions(layer.bounds().size, false, 1);
        auto context = kit::UIGraphicsGetCurrentContext();
        // Without a context there is nothing to render into, and the caller gets null.
        if (!context) return nullptr;
        layer.render(*context);
        auto image = kit::UIGraphicsGetImageFromCurrentImageContext();
        kit::UIGraphicsEndImageContext();
        return image->cgImage();
    }
};

::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance) {
    // The channels are taken as int, so a difference may be negative before its absolute value is
    // used.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        // The unary plus turns each channel into an int, so that it prints as a number and not as
        // a character.
        return ::testing::AssertionFailure() << "pixel (" << +actual.r << ", " << +actual.g << ", "
                                             << +actual.b << ", " << +actual.a << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CAGradientLayerTest, Render_VerticalFade_FirstAndLastRowsAreTheEndColours) {
    auto layer = kit::make<kit::CAGradientLayer>();
    layer->setFrame(CGRect(0, 0, 3, 64));
    // The last two hex digits are the alpha, 0x88, as the expected top row shows.
    layer->setColors({kit::HexColor::color("#33333388"), UIColor::clear()});
    layer->setLocations(std::vector<kit::CGFloat>{0, 1});
    // The points are fractions of the bounds. Both have x = 1, so the colour changes only
    // downwards and every column is alike.
    layer->setStartPoint({1, 0});
    layer->setEndPoint({1, 1});
    auto image = gradientImage(*layer);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->height(), 64);
    for (int x = 0; x < 3; ++x) {
        EXPECT_TRUE(near(image->pixel(x, 0), Pixel{0x33, 0x33, 0x33, 0x88}, 2)) << "top row, column " << x;
        EXPECT_TRUE(near(image->pixel(x, 63), Pixel{0, 0, 0, 0}, 2)) << "bottom row, column " << x;
    }
    // Colour and alpha both fade towards zero: half of 0x33 (51) is about 0x1a, and half of 0x88
    // is 0x44.
    EXPECT_TRUE(near(image->pixel(1, 32), Pixel{0x1a, 0x1a, 0x1a, 0x44}, 3)) << "half way";
}

TEST_F(CAGradientLayerTest, Render_DefaultPointsAndEvenStops_ThreeColours) {
    auto layer = kit::make<kit::CAGradientLayer>();
    layer->setFrame(CGRect(0, 0, 1, 100));
    // With no locations the three colours are spread evenly at 0, 0.5 and 1, and the default
    // points run from top to bottom. The centre of row 0 lies at 0.005, 1% of the way to green,
    // which is about 2.6 of 255 and within the tolerance of 6.
    layer->setColors({UIColor(1, 0, 0, 1), UIColor(0, 1, 0, 1), UIColor(0, 0, 1, 1)});
    auto image = gradientImage(*layer);
    EXPECT_TRUE(near(image->pixel(0, 0), Pixel{255, 0, 0, 255}, 6));
    EXPECT_TRUE(near(image->pixel(0, 50), Pixel{0, 255, 0, 255}, 6));
    EXPECT_TRUE(near(image->pixel(0, 99), Pixel{0, 0, 255, 255}, 6));
}

TEST_F(CAGradientLayerTest, Render_LocationsAndEndsBeyondThem_HoldTheEndColours) {
    auto layer = kit::make<kit::CAGradientLayer>();
    layer->setFrame(CGRect(0, 0, 1, 100));
    layer->setColors({UIColor(1, 0, 0, 1), UIColor(0, 0, 1, 1)});
    // Only rows 40 to 60 blend. Rows 10 and 90 lie outside the stops, so they must be exactly the
    // end colours.
    layer->setLocations(std::vector<kit::CGFloat>{0.4, 0.6});
    auto image = gradientImage(*layer);
    EXPECT_EQ(image->pixel(0, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(0, 90), (Pixel{0, 0, 255, 255}));
}

TEST_F(CAGradientLayerTest, Render_AsSublayer_StaysInsideItsFrame) {
    auto bar = kit::make<kit::CALayer>();
    bar->setFrame(CGRect(0, 0, 4, 4));
    auto gradient = kit::make<kit::CAGradientLayer>();
    // The gradient covers rows 2 and 3 of the 4-row bar, so row 1 must stay clear and row 2 must
    // be painted.
    gradient->setFrame(CGRect(0, 2, 4, 2));
    gradient->setColors({UIColor::black(), UIColor::black()});
    bar->insertSublayer(gradient, 0);
    kit::CGContext context(4, 4, 1);
    bar->render(context);
    EXPECT_EQ(context.pixel(0, 1).a, 0);
    EXPECT_EQ(context.pixel(0, 2).a, 255);
}

}  // namespace
