/*
 * Checks how bitmaps are cropped, padded and read back. The test images store each pixel's
 * coordinates in its colour channels, so comparing one corner of a crop with one pixel of the
 * source proves where the cut was made. The cases run from a centred square, through rectangles
 * that leave the bitmap or have fractional edges, to a UIImage rebuilt around a crop.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/CGImage.h"
#include "uikit/UIImage.h"

namespace {

using kit::CGImage;
using kit::CGRect;
using kit::Pixel;

class CGImageTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Each pixel carries its own position, so a crop shows where it was cut from.
std::shared_ptr<CGImage> positions(int width, int height) {
    // Red and green hold x and y modulo 256, and blue packs the two quotients as x / 256 + 16 * (y
    // / 256). At x = 299, y = 0 that gives red 43, green 0, blue 1, so positions stay distinct up
    // to 4096 by 4096.
    return CGImage::generate(width, height, [](int x, int y) {
        return Pixel{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                     static_cast<std::uint8_t>(x / 256 + 16 * (y / 256)), 255};
    });
}

// The centred square the helper category cuts: the short side, centred on the long one.
CGRect centredSquare(const CGImage& image) {
    int w = image.width(), h = image.height();
    // Dividing by 2.0 keeps a half pixel when the difference is odd. The sizes tested here differ
    // by even amounts, so the origin is whole: (300 - 200) / 2.0 = 50.
    if (w > h) return CGRect((w - h) / 2.0, 0, h, h);
    return CGRect(0, (h - w) / 2.0, w, w);
}

TEST_F(CGImageTest, Cropping_CentredSquare_KeepsSizeAndOrigin) {
    struct Case {
        int width, height;
        int side, fromX, fromY;
    };
    const Case cases[] = {{300, 200, 200, 50, 0}, {200, 300, 200, 0, 50}, {120, 120, 120, 0, 0}};
    for (const auto& c : cases) {
        auto image = positions(c.width, c.height);
        auto square = image->cropping(centredSquare(*image));
        ASSERT_TRUE(square) << c.width << "x" << c.height;
        EXPECT_EQ(square->width(), c.side);
        EXPECT_EQ(square->height(), c.side);
        EXPECT_EQ(square->pixel(0, 0), image->pixel(c.fromX, c.fromY));
        EXPECT_EQ(square->pixel(c.side - 1, c.side - 1),
                  image->pixel(c.fromX + c.side - 1, c.fromY + c.side - 1));
    }
}

TEST_F(CGImageTest, Cropping_RectBeyondBitmap_IsCutOrGivesNone) {
    auto image = positions(10, 10);
    // The rectangle spans x 8 to 18 and y -5 to 5. Only x 8 to 10 and y 0 to 5 lie on the bitmap,
    // hence 2 by 5 starting at (8, 0).
    auto cut = image->cropping(CGRect(8, -5, 10, 10));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 2);
    EXPECT_EQ(cut->height(), 5);
    EXPECT_EQ(cut->pixel(0, 0), image->pixel(8, 0));
    // Fractional edges move outward to whole pixels: 1.5 to 3.5 becomes 1 to 4, three pixels for a
    // width of 2.
    auto widened = image->cropping(CGRect(1.5, 1.5, 2, 2));
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->width(), 3);
    EXPECT_EQ(image->cropping(CGRect(20, 20, 5, 5)), nullptr);
    EXPECT_EQ(image->cropping(CGRect(2, 2, 0, 5)), nullptr);
}

TEST_F(CGImageTest, Crop_NewImageKeepsScaleAndOrientation) {
    auto source = std::make_shared<kit::UIImage>(positions(300, 200), 2, kit::UIImageOrientation::right);
    auto square = source->cgImage()->cropping(centredSquare(*source->cgImage()));
    kit::UIImage cropped(square, source->scale(), source->imageOrientation());
    // 200 pixels at scale 2 make 100 points.
    EXPECT_EQ(cropped.size(), (kit::CGSize{100, 100}));
    EXPECT_EQ(cropped.scale(), 2);
    EXPECT_EQ(cropped.imageOrientation(), kit::UIImageOrientation::right);
}

TEST_F(CGImageTest, Construct_ShortPixelList_PadsWithTransparent) {
    CGImage image(2, 2, {Pixel{1, 2, 3, 4}});
    EXPECT_EQ(image.pixels().size(), 4u);
    // The list fills only pixel (0, 0); the other three are default pixels. A read outside the
    // bitmap gives the same default value instead of failing.
    EXPECT_EQ(image.pixel(1, 1), Pixel{});
    EXPECT_EQ(image.pixel(-1, 0), Pixel{});
}

}  // namespace
