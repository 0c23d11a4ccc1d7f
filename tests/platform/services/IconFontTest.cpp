/*
 * Checks how icons are drawn from a font: an index becomes a private-use character, and an image
 * descriptor carries that glyph with its colour and size. Valid indexes run from 0 to glyphCount −
 * 1; outside them there is no image and no text.
 */
#include <gtest/gtest.h>

#include "../uikit/KitPrinters.h"
#include "foundation/Testing.h"
#include "services/IconFont.h"

namespace {

using kit::IconFont;

class IconFontTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(IconFontTest, Image_DescribesTheGlyphColourAndSize) {
    auto image = IconFont::image(kit::IconGlyph::download, {15, 15}, kit::UIColor::green());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name(), "icon-207");
    EXPECT_EQ(image->descriptor().glyph, IconFont::glyphText(207));
    EXPECT_EQ(image->descriptor().color, kit::UIColor::green());
    EXPECT_EQ(image->size(), (kit::CGSize{15, 15}));
}

TEST_F(IconFontTest, Image_OnAnotherBackground_SaysSoAndOutOfRangeGivesNone) {
    auto image = IconFont::image(138, {100, 100}, kit::UIColor::white(), kit::UIColor::black());
    // The background becomes part of the name, so the same glyph on different backgrounds has
    // different names.
    EXPECT_EQ(image->name(), "icon-138-on-#000000FF");
    EXPECT_EQ(IconFont::image(-1, {1, 1}, kit::UIColor::white()), nullptr);
    EXPECT_EQ(IconFont::image(IconFont::glyphCount, {1, 1}, kit::UIColor::white()), nullptr);
}

TEST_F(IconFontTest, GlyphText_IsOnePrivateUseCharacterPerIndex) {
    EXPECT_EQ(IconFont::glyphText(0), "\xEE\x80\x80");    // U+E000
    // The character is U+E000 plus the index: 174 is AE in hex, giving U+E0AE, which UTF-8 writes
    // as the three bytes EE 82 AE.
    EXPECT_EQ(IconFont::glyphText(174), "\xEE\x82\xAE");  // U+E0AE
    EXPECT_NE(IconFont::glyphText(174), IconFont::glyphText(175));
    EXPECT_EQ(IconFont::glyphText(IconFont::glyphCount), "");
}

TEST_F(IconFontTest, Font_IsTheRegisteredIconFace) {
    auto font = IconFont::font(25);
    EXPECT_EQ(font.fontName(), IconFont::faceName);
    EXPECT_EQ(font.pointSize(), 25);
    EXPECT_TRUE(kit::UIFont::hasFace(IconFont::faceName));
}

}  // namespace
