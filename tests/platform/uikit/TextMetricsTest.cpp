/*
 * Checks how a text's size is worked out from its grapheme count, the font's point size and the
 * limits on width and lines. The table runs each text through the public size call with the
 * standard measure in place. The second test swaps that measure for a stub and shows that a
 * platform reset brings the standard one back, which is why the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/TextMetrics.h"

namespace {

using kit::CGSize;
using kit::TextMetrics;
using kit::UIFont;

class TextMetricsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    // Dereferences the lookup directly, so the name has to resolve for every size a test asks for.
    UIFont font(kit::CGFloat size) { return *UIFont::named("IRANSans", size); }
};

TEST_F(TextMetricsTest, Size_TableOfTexts) {
    struct Case {
        const char* text;
        kit::CGFloat pointSize;
        // Zero in this column or the next means no limit: eleven graphemes at size 10 need 55
        // points, and a maximum of 40 leaves room for eight.
        kit::CGFloat maxWidth;
        int maxLines;
        CGSize expected;
        const char* why;
    };
    const Case cases[] = {
        {"", 14, 0, 0, {0, 0}, "empty text takes no room"},
        {"12 %", 14, 0, 0, {28, 17}, "four graphemes at 7 points, one line of ceil(16.8)"},
        {"سلام", 10, 0, 0, {20, 12}, "Persian letters count one each"},
        {"می‌خواهم", 10, 0, 0, {35, 12}, "a zero-width non-joiner joins the letter before it"},
        {"👍🏽", 20, 0, 0, {10, 24}, "an emoji with its skin tone is one grapheme"},
        {"aaa bbb ccc", 10, 40, 0, {35, 24}, "wraps at the space once the line is full"},
        {"aaa bbb ccc", 10, 55, 0, {55, 12}, "fits on one line when wide enough"},
        {"aaaaaaaaaa", 10, 20, 0, {20, 36}, "a long word breaks between graphemes"},
        {"aaa bbb ccc", 10, 15, 2, {15, 24}, "the line limit cuts the rest"},
        {"ab\ncdef", 10, 0, 0, {20, 24}, "a newline starts a line"},
        {"ab\n", 10, 0, 0, {10, 24}, "a trailing newline adds an empty line"},
        {"abc", 10, 1, 0, {5, 36}, "narrower than one grapheme still places one per line"},
    };
    for (const auto& c : cases) {
        CGSize size = TextMetrics::size(c.text, font(c.pointSize), c.maxWidth, c.maxLines);
        EXPECT_EQ(size, c.expected) << c.why;
    }
}

TEST_F(TextMetricsTest, SetMeasure_ReplacesUntilReset) {
    // The stub ignores its arguments and returns a size no real text would give, so a match proves
    // the call went through it.
    TextMetrics::setMeasure([](std::string_view, const UIFont&, kit::CGFloat, int) { return CGSize{1, 2}; });
    EXPECT_EQ(TextMetrics::size("anything", font(10)), (CGSize{1, 2}));
    // The standard measure stays reachable while the stub is set: two graphemes at 5 points, one
    // line of 12.
    EXPECT_EQ(TextMetrics::standardSize("ab", font(10), 0, 0), (CGSize{10, 12}));
    kit::testing::resetPlatform();
    EXPECT_EQ(TextMetrics::size("ab", font(10)), (CGSize{10, 12}));
}

}  // namespace
