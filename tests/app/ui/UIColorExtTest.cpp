/*
 * Checks the palette: which colour each tested role gives, how the alpha text is applied, how
 * shades are made, and how roles convert to and from their raw texts. The fixture puts two theme
 * colours into the shared shop settings, and the theme roles read them on each call, so a test can
 * change the theme between calls. Components are compared as doubles with a small tolerance, since
 * shading adds and subtracts fractions.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "uikit/HexColor.h"

namespace app {
namespace {

using UIColorExt::my;

constexpr double kTolerance = 1e-9;

// Expected components as plain doubles, so that values below 0 can be written down; darkened
// colours can have them.
struct RGBA {
    double r, g, b, a;
};

// Turns a component from 0 to 255 into the fraction a colour holds, so 0x77 is 119 / 255, about
// 0.467.
constexpr double byte(int value) {
    return value / 255.0;
}

void expectColour(const kit::UIColor& colour, const RGBA& want, const std::string& what) {
    kit::CGFloat r = 0, g = 0, b = 0, a = 0;
    // An ASSERT returns from this helper alone. The calling test goes on to its next row, and the
    // text in what tells which row failed.
    ASSERT_TRUE(colour.getRed(&r, &g, &b, &a)) << what;
    EXPECT_NEAR(r, want.r, kTolerance) << what;
    EXPECT_NEAR(g, want.g, kTolerance) << what;
    EXPECT_NEAR(b, want.b, kTolerance) << what;
    EXPECT_NEAR(a, want.a, kTolerance) << what;
}

class UIColorExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Set after the reset, since theme roles take their colour from these settings.
        auto& settings = GlobalVariables::shared().ShopSetting;
        settings.APPColor = "#FFC107";
        settings.APPSecondColor = "#123456";
    }
};

struct PaletteCase {
    my role;
    // Two hex digits: "FF" is opaque, "77" about 47 % and "00" fully clear.
    const char* alpha;
    RGBA want;
};

// Fixed roles return constants, theme roles follow APPColor or APPSecondColor, and transparent
// keeps its own alpha of 0.1 even when "77" is passed. For the shades, green is 193 / 255, about
// 0.757: raised by 0.3 it passes 1 and is capped, while blue, about 0.027, lowered by 0.3 stays at
// about -0.273.
TEST_F(UIColorExtTest, Color_EveryRole_GivesItsSourceWithTheAlphaLast) {
    // The components of #FFC107, the theme colour set in SetUp, where 0xFF gives exactly 1.
    const RGBA amber{1, byte(0xC1), byte(0x07), 1};
    const PaletteCase cases[] = {
        {my::navigtionbar, "FF", amber},
        {my::accent, "FF", amber},
        {my::secondColor, "FF", {byte(0x12), byte(0x34), byte(0x56), 1}},
        {my::navigtionbarTitle, "FF", {1, 1, 1, 1}},
        {my::priceColor, "FF", {byte(0x37), byte(0x7e), byte(0x49), 1}},
        {my::white, "FF", {byte(0xec), byte(0xf0), byte(0xf1), 1}},
        {my::whitedark, "FF", {byte(0xDA), byte(0xDF), byte(0xE1), 1}},
        {my::red, "FF", {byte(0xe7), byte(0x4c), byte(0x3c), 1}},
        {my::danger, "FF", {byte(0xe7), byte(0x4c), byte(0x3c), 1}},
        {my::green, "FF", {byte(0x4C), byte(0xAF), byte(0x50), 1}},
        {my::greendark, "FF", {byte(0x4C), byte(0xAF), byte(0x50), 1}},
        {my::yellowgreen, "FF", {byte(0x87), byte(0xD3), byte(0x7C), 1}},
        {my::yellow, "FF", {byte(0xF7), byte(0xCA), byte(0x18), 1}},
        {my::blue, "FF", {byte(0x29), byte(0x80), byte(0xb9), 1}},
        {my::reddark, "FF", {byte(0xD9), byte(0x1E), byte(0x18), 1}},
        {my::bluedark, "FF", {byte(0x44), byte(0x6C), byte(0xB3), 1}},
        {my::specialOffer, "FF", {byte(0xAA), byte(0x0C), byte(0x48), 1}},
        {my::black, "FF", {byte(0x33), byte(0x33), byte(0x33), 1}},
        {my::black, "77", {byte(0x33), byte(0x33), byte(0x33), byte(0x77)}},
        {my::blacklight, "FF", {byte(0x55), byte(0x55), byte(0x55), 1}},
        {my::gray, "FF", {byte(0x6C), byte(0x7A), byte(0x89), 1}},
        {my::white, "00", {byte(0xec), byte(0xf0), byte(0xf1), 0}},
        {my::navigtionbar, "77", {1, byte(0xC1), byte(0x07), byte(0x77)}},
        // The theme shades: 30 % up or down, capped at 1 only.
        {my::lightText, "FF", {1, 1, byte(0x07) + 0.3, 1}},
        {my::darkText, "FF", {0.7, byte(0xC1) - 0.3, byte(0x07) - 0.3, 1}},
        {my::transparent, "FF", {1, 1, 1, 0.1}},
        {my::transparent, "77", {1, 1, 1, 0.1}},
    };
    for (const auto& c : cases) {
        expectColour(UIColorExt::color(c.role, c.alpha), c.want,
                     std::string(rawValue(c.role)) + " alpha " + c.alpha);
    }
}

TEST_F(UIColorExtTest, Color_DefaultAlpha_IsOpaque) {
    expectColour(UIColorExt::color(my::white), {byte(0xec), byte(0xf0), byte(0xf1), 1}, "white");
}

TEST_F(UIColorExtTest, Color_ThemeChangedBetweenCalls_FollowsTheSettings) {
    expectColour(UIColorExt::color(my::navigtionbar), {1, byte(0xC1), byte(0x07), 1}, "before");
    // Nothing is refreshed after this write, so a palette that cached the theme would fail here.
    // For black, the light shade is 0 + 0.3 in each component.
    GlobalVariables::shared().ShopSetting.APPColor = "#000000";
    expectColour(UIColorExt::color(my::navigtionbar), {0, 0, 0, 1}, "after");
    expectColour(UIColorExt::color(my::lightText), {0.3, 0.3, 0.3, 1}, "lightText after");
}

TEST_F(UIColorExtTest, Color_UnreadableThemeOrPrimary_GivesTheHexDefault) {
    // Not a hex colour, so parsing falls back to the default colour instead of failing.
    GlobalVariables::shared().ShopSetting.APPColor = "amber";
    EXPECT_EQ(UIColorExt::color(my::navigtionbar), kit::HexColor::defaultColor);
    EXPECT_EQ(UIColorExt::color(my::primary), kit::HexColor::defaultColor);
    // The shades still exist: the default has RGB components.
    EXPECT_EQ(UIColorExt::color(my::darkText), *UIColorExt::darkerBy(kit::HexColor::defaultColor, 30));
}

// lighterBy and darkerBy use the size of the percentage and ignore its sign, so -30 cannot turn
// one into the other. adjustBy with a positive number lightens.
TEST_F(UIColorExtTest, AdjustBy_SignOfPercentage_OnlyTheDirectionFunctionCounts) {
    const kit::UIColor amber = kit::HexColor::color("#FFC107");
    EXPECT_EQ(UIColorExt::lighterBy(amber, -30), UIColorExt::lighterBy(amber, 30));
    EXPECT_EQ(UIColorExt::darkerBy(amber, -30), UIColorExt::darkerBy(amber, 30));
    EXPECT_EQ(UIColorExt::adjustBy(amber, 30), UIColorExt::lighterBy(amber, 30));
}

TEST_F(UIColorExtTest, AdjustBy_KeepsAlphaAndHasNoLowerBound) {
    // 50 % is subtracted as 0.5 from each component, not multiplied in: 0.1 becomes -0.4, 0.5
    // becomes 0 and 1 becomes 0.5. Alpha stays at 0.4.
    const auto darker = UIColorExt::darkerBy(kit::UIColor(0.1, 0.5, 1, 0.4), 50);
    ASSERT_TRUE(darker);
    expectColour(*darker, {-0.4, 0, 0.5, 0.4}, "darker");
}

// The two greys bracket the limit: 0.7 does not count as light, while 0.7001 does.
TEST_F(UIColorExtTest, IsLight_Brightness_StrictlyAboveSevenTenths) {
    const struct {
        kit::UIColor colour;
        bool light;
    } cases[] = {
        {kit::HexColor::color("#FFC107"), true},
        {UIColorExt::color(my::white), true},
        {UIColorExt::color(my::priceColor), false},
        {kit::UIColor(0.7, 0.7, 0.7, 1), false},
        {kit::UIColor(0.7001, 0.7001, 0.7001, 1), true},
        {kit::UIColor::white(), true},
        {kit::UIColor::black(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(UIColorExt::isLight(c.colour), c.light) << c.colour.hexText();
}

// Raw values are texts, not positions in the enum, and a text that is not listed gives no role.
TEST_F(UIColorExtTest, RawValue_ListedTexts_ReadBackAndOthersGiveNone) {
    EXPECT_EQ(fromRawValue<my>("1335"), my::yellow);
    EXPECT_EQ(fromRawValue<my>("0"), my::white);
    EXPECT_EQ(fromRawValue<my>("100"), my::secondColor);
    EXPECT_EQ(fromRawValue<my>("8"), my::transparent);
    EXPECT_EQ(fromRawValue<my>("24"), std::nullopt);
    EXPECT_EQ(fromRawValue<my>(""), std::nullopt);
    // Walks the enum by number up to transparent, so a role declared after it would not be
    // reached. Two roles sharing one raw text would fail here, because reading the text back can
    // give just one of them.
    for (int i = 0; i <= static_cast<int>(my::transparent); ++i) {
        const auto role = static_cast<my>(i);
        EXPECT_EQ(fromRawValue<my>(rawValue(role)), role) << i;
    }
}

}  // namespace
}  // namespace app
