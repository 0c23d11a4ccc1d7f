/*
 * Checks how colour texts turn into colours. Readable forms are compared component by component,
 * and unreadable ones must yield the caller's fallback, or the default colour if none is given,
 * while parse() returns no value.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/HexColor.h"

namespace {

using kit::HexColor;
using kit::UIColor;

class HexColorTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(HexColorTest, Color_ReadableTexts_GiveTheirComponents) {
    struct Case {
        const char* text;
        UIColor expected;
    };
    // Six digits are red, green and blue with full alpha; eight add alpha at the end, so a final
    // 77 means 0x77 / 255, about 0.47. The hash is optional, letter case is ignored, and spaces
    // around the text are dropped.
    const Case cases[] = {
        {"#ecf0f1FF", {0xec / 255.0, 0xf0 / 255.0, 0xf1 / 255.0, 1}},
        {"#333333"
         "77",
         {0x33 / 255.0, 0x33 / 255.0, 0x33 / 255.0, 0x77 / 255.0}},
        {"#ECF0F1", {0xec / 255.0, 0xf0 / 255.0, 0xf1 / 255.0, 1}},
        {"#FFC107ff", {1, 0xc1 / 255.0, 0x07 / 255.0, 1}},
        {"4caf50", {0x4c / 255.0, 0xaf / 255.0, 0x50 / 255.0, 1}},
        {" #000000 ", {0, 0, 0, 1}},
        {"#FFFFFF00", {1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        // Red is not among the expected colours, so a text that falls back cannot pass as read.
        UIColor color = HexColor::color(c.text, UIColor::red());
        EXPECT_EQ(color, c.expected) << c.text << " gave " << color.hexText();
    }
}

TEST_F(HexColorTest, Color_UnreadableText_GivesFallbackOrDefault) {
    // Only six or eight digits count, and a space between digits is refused, unlike one at either
    // end.
    const char* unreadable[] = {"",        "FF",          "#",   "#12345",    "#1234567",
                                "#GG0000", "#12345678AA", "red", "#ecf0f1 FF"};
    for (const char* text : unreadable) {
        EXPECT_EQ(HexColor::color(text), HexColor::defaultColor) << text;
        EXPECT_EQ(HexColor::color(text, UIColor::green()), UIColor::green()) << text;
        EXPECT_FALSE(HexColor::parse(text).has_value()) << text;
    }
}

TEST_F(HexColorTest, DefaultColor_HasRgbComponents) {
    // Lightening and darkening need an RGB colour, the fallback included.
    EXPECT_EQ(HexColor::defaultColor.cgColor().components.size(), 4u);
}

}  // namespace
