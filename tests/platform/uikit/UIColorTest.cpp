/*
 * Checks how a UIColor keeps, converts, compares and prints its components. Colours are read back
 * two ways, through getRed and through the component list of cgColor, and the two may differ in
 * length. The fixture resets the platform before each test.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIColor.h"

namespace {

using kit::CGColor;
using kit::CGFloat;
using kit::UIColor;

class UIColorTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIColorTest, Components_AreUnclamped) {
    UIColor color(0.7, 0.457, -0.273, 1);
    CGFloat r, g, b, a;
    ASSERT_TRUE(color.getRed(&r, &g, &b, &a));
    EXPECT_DOUBLE_EQ(r, 0.7);
    EXPECT_DOUBLE_EQ(g, 0.457);
    EXPECT_DOUBLE_EQ(b, -0.273);
    EXPECT_DOUBLE_EQ(a, 1);
    EXPECT_EQ(color.cgColor().components, (std::vector<CGFloat>{0.7, 0.457, -0.273, 1}));
}

TEST_F(UIColorTest, SystemGreys_HaveTwoComponentsButAnswerGetRed) {
    struct Case {
        UIColor color;
        CGFloat white;
        CGFloat alpha;
    };
    const Case cases[] = {{UIColor::white(), 1, 1},           {UIColor::black(), 0, 1},
                          {UIColor::clear(), 0, 0},           {UIColor::gray(), 0.5, 1},
                          {UIColor::lightGray(), 2.0 / 3, 1}, {UIColor::darkGray(), 1.0 / 3, 1}};
    for (const auto& c : cases) {
        CGColor cg = c.color.cgColor();
        EXPECT_EQ(cg.space, CGColor::Space::gray);
        ASSERT_EQ(cg.components.size(), 2u);
        // The outputs start at -1, which no case expects, so a value that getRed left unwritten
        // would fail the checks below.
        CGFloat r = -1, g = -1, b = -1, a = -1;
        EXPECT_TRUE(c.color.getRed(&r, &g, &b, &a));
        EXPECT_DOUBLE_EQ(r, c.white);
        EXPECT_DOUBLE_EQ(g, c.white);
        EXPECT_DOUBLE_EQ(b, c.white);
        EXPECT_DOUBLE_EQ(a, c.alpha);
    }
}

TEST_F(UIColorTest, WithAlphaComponent_KeepsColourAndSpace) {
    UIColor faint = UIColor::white().withAlphaComponent(0.1);
    EXPECT_DOUBLE_EQ(faint.alpha(), 0.1);
    // Two components, white then alpha, show that the colour stayed in the grey space instead of
    // being widened to RGBA.
    EXPECT_EQ(faint.cgColor().components, (std::vector<CGFloat>{1, 0.1}));
}

TEST_F(UIColorTest, Equality_IgnoresSpace_IsCloseUsesTolerance) {
    EXPECT_EQ(UIColor::white(), UIColor(1, 1, 1, 1));
    EXPECT_NE(UIColor(1, 1, 1, 1), UIColor(1, 1, 1, 0.99));
    // The reds differ by 0.001, inside the 0.002 tolerance; the next pair differs by 0.01 and
    // falls outside it.
    EXPECT_TRUE(UIColor(0.5, 0.5, 0.5, 1).isClose(UIColor(0.501, 0.5, 0.5, 1), 0.002));
    EXPECT_FALSE(UIColor(0.5, 0.5, 0.5, 1).isClose(UIColor(0.51, 0.5, 0.5, 1), 0.002));
}

TEST_F(UIColorTest, HexText_ClampsForDisplay) {
    // Half of 255 is 127.5, which prints rounded up as 80, and the negative blue prints as 00.
    EXPECT_EQ(UIColor(1, 0.5, -0.2, 1).hexText(), "#FF8000FF");
}

}  // namespace
