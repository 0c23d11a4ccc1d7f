/*
 * Tests how UIImage finds images by name, computes sizes, copies itself and describes itself. A
 * name is looked up in the registry first and then through an optional bundle source. The two have
 * different lifetimes: a platform reset clears the registered images but leaves the bundle source
 * in place.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIImage.h"

namespace {

using kit::CGSize;
using kit::UIImage;
using kit::UIImageDescriptor;

class UIImageTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    // The reset in SetUp does not remove a bundle source, so it is cleared here to keep one test's
    // source from answering names in the next.
    void TearDown() override { UIImage::setBundleSource(nullptr); }
};

// Builds an opaque black bitmap; width and height are in pixels, so the size in points is these
// divided by the scale.
std::shared_ptr<UIImage> mask(int width, int height, kit::CGFloat scale) {
    auto bitmap = kit::CGImage::generate(width, height, [](int, int) { return kit::Pixel{0, 0, 0, 255}; });
    return std::make_shared<UIImage>(bitmap, scale);
}

TEST_F(UIImageTest, Named_UnknownName_GivesNone) {
    EXPECT_EQ(UIImage::named("no-such-image"), nullptr);
}

TEST_F(UIImageTest, RegisterNamed_ReportsItsNameUntilReset) {
    UIImage::registerNamed("placeholder", mask(40, 40, 2));
    auto image = UIImage::named("placeholder");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "placeholder");
    // 40 pixels at scale 2 give 20 points a side.
    EXPECT_EQ(image->size(), (CGSize{20, 20}));
    kit::testing::resetPlatform();
    EXPECT_EQ(UIImage::named("placeholder"), nullptr);
}

TEST_F(UIImageTest, BundleSource_AnswersNamesTheRegistryLacks_AndOutlivesReset) {
    UIImage::setBundleSource([](std::string_view name) -> std::shared_ptr<UIImage> {
        // Returning null for other names lets the lookup report them as missing, as the icon-menu
        // check below expects.
        if (name != "emptyData") return nullptr;
        return std::make_shared<UIImage>(UIImageDescriptor{.name = "emptyData", .size = {128, 128}});
    });
    kit::testing::resetPlatform();
    ASSERT_TRUE(UIImage::named("emptyData"));
    EXPECT_EQ(UIImage::named("emptyData")->size(), (CGSize{128, 128}));
    EXPECT_EQ(UIImage::named("icon-menu"), nullptr);
    // The same name is now in both places, and the 2 by 2 result shows that the registered image
    // wins over the 128 by 128 one from the source.
    UIImage::registerNamed("emptyData", mask(2, 2, 1));
    EXPECT_EQ(UIImage::named("emptyData")->size(), (CGSize{2, 2}));
}

TEST_F(UIImageTest, Size_IsPixelsOverScale_SidesSwapForSidewaysOrientations) {
    auto bitmap = kit::CGImage::generate(30, 20, [](int, int) { return kit::Pixel{}; });
    struct Case {
        kit::UIImageOrientation orientation;
        CGSize expected;
    };
    // The 30 by 20 bitmap at scale 2 measures 15 by 10 points. Left and right orientations turn it
    // on its side, giving 10 by 15, mirrored or not.
    const Case cases[] = {{kit::UIImageOrientation::up, {15, 10}},
                          {kit::UIImageOrientation::down, {15, 10}},
                          {kit::UIImageOrientation::left, {10, 15}},
                          {kit::UIImageOrientation::rightMirrored, {10, 15}}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIImage(bitmap, 2, c.orientation).size(), c.expected) << static_cast<int>(c.orientation);
    }
}

TEST_F(UIImageTest, WithRenderingMode_CopiesAndLeavesOriginal) {
    auto original = mask(4, 4, 1);
    auto templated = original->withRenderingMode(kit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(original->renderingMode(), kit::UIImageRenderingMode::automatic);
    EXPECT_EQ(templated->renderingMode(), kit::UIImageRenderingMode::alwaysTemplate);
    // The copy shares the bitmap with the original, as equal pointers show, so changing the mode
    // does not duplicate pixels.
    EXPECT_EQ(templated->cgImage(), original->cgImage());
}

TEST_F(UIImageTest, Describe_NamesDescriptorFields) {
    UIImage glyph(UIImageDescriptor{.glyph = "207", .color = kit::UIColor::green(), .size = {15, 15}});
    // The text gives the glyph, the colour as RGBA hex, the size in points and, after the @, the
    // scale, which is 1 when the descriptor sets none.
    EXPECT_EQ(glyph.describe(), "image(glyph 207 #00FF00FF 15x15@1)");
}

}  // namespace
