/*
 * Checks drawing into a bitmap context: mask clipping, point scale, blending, saved state and
 * colour clamping. The tinting tests repeat a whole sequence on the current image context, where
 * the flip must come before the clip and the clip before the fill. Their mask is asymmetric, so a
 * result turned upside down or mirrored cannot pass for a right one. The other tests fill a
 * context directly and read its pixels.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/CGContext.h"
#include "uikit/UIGraphics.h"

namespace {

using kit::CGImage;
using kit::CGRect;
using kit::Pixel;
using kit::UIColor;

class CGContextTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// A 4 × 2 pixel mask: top row opaque only at the left, bottom row half at column 2 and full at column 3.
std::shared_ptr<CGImage> asymmetricMask() {
    return CGImage::generate(4, 2, [](int x, int y) {
        // Pixels not named below stay fully clear. The colour is arbitrary, as only the alpha
        // matters for a mask.
        std::uint8_t alpha = 0;
        if (y == 0 && x == 0) alpha = 255;
        if (y == 1 && x == 2) alpha = 128;
        if (y == 1 && x == 3) alpha = 255;
        return Pixel{10, 20, 30, alpha};
    });
}

enum class Flip { yes, no };

// The palette's tinting steps: a context of the image's size and scale, flipped, clipped to the image as a
// mask, filled with the colour.
std::shared_ptr<kit::UIImage> tint(const kit::UIImage& image, const UIColor& colour, Flip flip) {
    kit::UIGraphicsBeginImageContextWithOptions(image.size(), false, image.scale());
    auto context = kit::UIGraphicsGetCurrentContext();
    context->setFillColor(colour);
    if (flip == Flip::yes) {
        // Together the two calls map y to height - y: the top edge goes to the bottom and the
        // reverse. Translating first keeps the flipped drawing inside the image.
        context->translateBy(0, image.size().height);
        context->scaleBy(1, -1);
    }
    context->setBlendMode(kit::CGBlendMode::normal);
    CGRect rect(0, 0, image.size().width, image.size().height);
    // The transform in force at this moment decides how the mask lands, so the flip has to be set
    // already.
    context->clipToMask(rect, *image.cgImage());
    context->fill(rect);
    // The image is taken while the context is still current, before it is ended.
    auto result = kit::UIGraphicsGetImageFromCurrentImageContext();
    kit::UIGraphicsEndImageContext();
    return result;
}

TEST_F(CGContextTest, Tint_FlippedMaskClip_GivesColourWhereSourceAlphaIs) {
    // At scale 2 the 4 × 2 pixels measure 2 × 1 points, and the tinted image must keep both size
    // and scale.
    kit::UIImage source(asymmetricMask(), 2);
    auto tinted = tint(source, UIColor(1, 0, 0, 1), Flip::yes);
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->size(), source.size());
    EXPECT_EQ(tinted->scale(), 2);
    auto pixels = tinted->cgImage();
    EXPECT_EQ(pixels->pixel(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels->pixel(1, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixels->pixel(0, 1), (Pixel{0, 0, 0, 0}));
    // The mask's half alpha goes to the alpha channel only; the red stays at 255 because pixels
    // read back without alpha multiplied in.
    EXPECT_EQ(pixels->pixel(2, 1), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(pixels->pixel(3, 1), (Pixel{255, 0, 0, 255}));
}

TEST_F(CGContextTest, Tint_WithoutFlip_MaskLandsUpsideDown) {
    kit::UIImage source(asymmetricMask(), 2);
    auto tinted = tint(source, UIColor(0, 0, 1, 1), Flip::no);
    auto pixels = tinted->cgImage();
    // The opaque pixel at the top left of the mask is found at the bottom left, and the one from
    // the bottom right at the top right.
    EXPECT_EQ(pixels->pixel(0, 1).a, 255);
    EXPECT_EQ(pixels->pixel(0, 0).a, 0);
    EXPECT_EQ(pixels->pixel(3, 0).a, 255);
}

TEST_F(CGContextTest, Fill_ScaledContext_PaintsPixelsOfThePointRect) {
    kit::CGContext context(4, 4, 2);
    context.setFillColor(UIColor(0, 1, 0, 1));
    // At scale 2 this covers pixel columns 2 and 3 and rows 0 and 1, so (1, 0) and (2, 2) are just
    // outside.
    context.fill(CGRect(1, 0, 1, 1));
    EXPECT_EQ(context.pixel(1, 0).a, 0);
    EXPECT_EQ(context.pixel(2, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(context.pixel(3, 1), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(context.pixel(2, 2).a, 0);
}

TEST_F(CGContextTest, Fill_TranslucentOverOpaque_BlendsSourceOver) {
    kit::CGContext context(1, 1, 1);
    context.setFillColor(UIColor::white());
    context.fill(CGRect(0, 0, 1, 1));
    context.setFillColor(UIColor(0, 0, 0, 0.5));
    context.fill(CGRect(0, 0, 1, 1));
    // Half of the white remains under the black: 127.5, rounded to 128. The result stays opaque.
    EXPECT_EQ(context.pixel(0, 0), (Pixel{128, 128, 128, 255}));
}

TEST_F(CGContextTest, RestoreGState_UndoesClipAndTransform) {
    kit::CGContext context(4, 1, 1);
    context.saveGState();
    // If the clip outlived the restore, only column 0 could be painted; if the shift did, columns
    // 0 and 1 would stay clear.
    context.clip(CGRect(0, 0, 1, 1));
    context.translateBy(2, 0);
    context.restoreGState();
    context.setFillColor(UIColor::black());
    context.fill(CGRect(0, 0, 4, 1));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(context.pixel(x, 0).a, 255) << x;
}

TEST_F(CGContextTest, Fill_ComponentsOutOfRange_AreClampedWhenDrawn) {
    kit::CGContext context(1, 1, 1);
    context.setFillColor(UIColor(1.4, 0.5, -0.3, 1));
    context.fill(CGRect(0, 0, 1, 1));
    // 1.4 is limited to 255 and -0.3 to 0, while 0.5 is in range and rounds to 128.
    EXPECT_EQ(context.pixel(0, 0), (Pixel{255, 128, 0, 255}));
}

}  // namespace
