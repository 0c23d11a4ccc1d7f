/*
 * Checks image tinting, the bundled placeholder and the square crop. The test bitmaps store each
 * pixel's column in red and its row in green, so a pixel of the result tells where in the source
 * it came from. Images that have a descriptor but no bitmap are tested separately: tinting still
 * works on them, while cropping gives null.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UIImageExt.h"
#include "uikit/CGImage.h"

namespace app {
namespace {

class UIImageExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Opaque on the left half, transparent on the right; each pixel knows its column and row.
    static std::shared_ptr<kit::CGImage> halfMask(int width, int height) {
        // With a width of 8, columns 0 to 3 are opaque and 4 to 7 are clear. Column and row are
        // cast to one byte, so sizes must stay at 256 or below for the values to be unique.
        return kit::CGImage::generate(width, height, [width](int x, int y) {
            return kit::Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0,
                              static_cast<std::uint8_t>(x < width / 2 ? 255 : 0)};
        });
    }
};

TEST_F(UIImageExtTest, ImageWithColor_Bitmap_PaintsTheSilhouetteAtTheSameSizeAndScale) {
    // At scale 2 the 8 by 4 pixels make an image of 4 by 2 points, so a tint that lost the scale
    // would change the reported size.
    const kit::UIImage source(halfMask(8, 4), 2);
    const auto tinted = UIImageExt::imageWithColorWithColor1(source, kit::UIColor(1, 0, 0, 1));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->scale(), 2);
    EXPECT_EQ(tinted->size(), source.size());
    const auto bitmap = tinted->cgImage();
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->width(), 8);
    ASSERT_EQ(bitmap->height(), 4);
    // Columns 0 and 3 are the edges of the opaque half, 4 and 7 those of the clear half, so a
    // shift by one pixel shows up. In the clear half just the alpha counts.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(bitmap->pixel(0, y), (kit::Pixel{255, 0, 0, 255})) << y;
        EXPECT_EQ(bitmap->pixel(3, y), (kit::Pixel{255, 0, 0, 255})) << y;
        EXPECT_EQ(bitmap->pixel(4, y).a, 0) << y;
        EXPECT_EQ(bitmap->pixel(7, y).a, 0) << y;
    }
}

// With no pixels to paint, the tint is recorded as the descriptor's colour and the name is kept.
TEST_F(UIImageExtTest, ImageWithColor_DescriptorOnly_KeepsTheNameAndTakesTheColour) {
    const kit::UIImage source(kit::UIImageDescriptor{.name = "icon-menu", .size = {24, 24}});
    const auto tinted = UIImageExt::imageWithColorWithColor1(source, kit::UIColor::white());
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->name(), "icon-menu");
    EXPECT_EQ(tinted->descriptor().color, kit::UIColor::white());
}

TEST_F(UIImageExtTest, PlaceHolder_BundleImage_IsThePlaceholder) {
    // Nothing is registered under the name yet, so the result is null and callers must allow for
    // that.
    EXPECT_EQ(UIImageExt::PlaceHolder(), nullptr);
    auto image = std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.size = {10, 10}});
    kit::UIImage::registerNamed("placeholder", image);
    ASSERT_TRUE(UIImageExt::PlaceHolder());
    EXPECT_EQ(UIImageExt::PlaceHolder()->name(), "placeholder");
}

// The side is the shorter edge and the cut starts at half the difference along the longer one: 30
// by 20 gives a side of 20 starting at column (30 - 20) / 2 = 5, row 0.
TEST_F(UIImageExtTest, CropToBounds_AnyShape_CutsTheCentredSquareWhateverTheArguments) {
    const struct {
        int width, height;
        int side, fromX, fromY;
    } cases[] = {
        {30, 20, 20, 5, 0},
        {20, 30, 20, 0, 5},
        {16, 16, 16, 0, 0},
    };
    for (const auto& c : cases) {
        const kit::UIImage source(
            kit::CGImage::generate(
                c.width, c.height,
                [](int x, int y) {
                    return kit::Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
                }),
            3, kit::UIImageOrientation::right);
        // The requested width and height have no effect: zero, a small size and one larger than
        // the image give the same square.
        for (kit::CGFloat argument : {0.0, 5.0, 500.0}) {
            const auto cropped = UIImageExt::cropToBounds(source, argument, argument * 2);
            ASSERT_TRUE(cropped);
            const auto bitmap = cropped->cgImage();
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->width(), c.side);
            EXPECT_EQ(bitmap->height(), c.side);
            // The first pixel of the result holds its source column and row, which proves the
            // offset as well as the size.
            EXPECT_EQ(bitmap->pixel(0, 0), (kit::Pixel{static_cast<std::uint8_t>(c.fromX),
                                                       static_cast<std::uint8_t>(c.fromY), 0, 255}));
            // A scale of 3 and a rotated orientation are unusual on purpose, so a crop that fell
            // back to default values would fail.
            EXPECT_EQ(cropped->scale(), 3);
            EXPECT_EQ(cropped->imageOrientation(), kit::UIImageOrientation::right);
        }
    }
}

TEST_F(UIImageExtTest, CropToBounds_NoBitmap_GivesNone) {
    const kit::UIImage source(kit::UIImageDescriptor{.name = "remote", .size = {10, 10}});
    EXPECT_EQ(UIImageExt::cropToBounds(source, 10, 10), nullptr);
}

}  // namespace
}  // namespace app
