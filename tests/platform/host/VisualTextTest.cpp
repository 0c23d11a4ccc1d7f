#include <gtest/gtest.h>

#include "host/VisualText.h"

namespace {

using kit::VisualText::columns;
using kit::VisualText::screen;
using kit::VisualText::text;

// Expected forms, written out letter by letter, leftmost first as the terminal prints them.
TEST(VisualTextTest, Text_ReordersRightToLeftRunsAndJoinsTheLetters) {
    struct Case {
        const char* logical;
        const char* visual;
    };
    const Case cases[] = {
        // meem alone, lam-alef joined to the seen before it, seen at the start
        {"سلام", "\uFEE1\uFEFC\uFEB3"},
        // the number keeps its own order inside the right-to-left line
        {"قیمت 1200 تومان", "\uFEE5\uFE8E\uFEE3\uFEEE\uFE97 1200 \uFE96\uFEE4\uFBFF\uFED7"},
        // a Latin word in a Persian line: the Persian word, read first, stands at the right
        {"فروشگاه Tulvenmark", "Tulvenmark \uFEE9\uFE8E\uFB95\uFEB7\uFEED\uFEAE\uFED3"},
        // brackets are mirrored, so they still open towards the text
        {"(تخفیف)", "(\uFED2\uFBFF\uFED4\uFEA8\uFE97)"},
        // Persian letters (keheh, farsi yeh) get their own joined forms
        {"کاربری", "\uFBFC\uFEAE\uFE91\uFEAD\uFE8E\uFB90"},
        // each line of a text is its own paragraph
        {"سلام\nABC", "\uFEE1\uFEFC\uFEB3\nABC"},
        // nothing right-to-left: unchanged, brackets included
        {"Row [1] 0.0 (x)", "Row [1] 0.0 (x)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.logical), c.visual) << c.logical;
}

TEST(VisualTextTest, Columns_CountWhatTheTerminalShows) {
    EXPECT_EQ(columns("abc"), 3);
    EXPECT_EQ(columns("سلام"), 4);
    EXPECT_EQ(columns("بعداً"), 4);     // the tanween mark takes no column
    EXPECT_EQ(columns("\u200Cا"), 1);  // nor does the zero-width non-joiner
    EXPECT_EQ(columns("漢"), 2);
}

// The numbers a person taps stay left of their texts, and the screen reads from the right edge.
TEST(VisualTextTest, Screen_RightToLeftScreenIsAlignedRightWithNumbersBeforeTexts) {
    const std::string dump =
        "screen: Home\ntitle: خانه\nButton [1] \"سلام\"\n  Row [2] 0.1 \"چای\" \"ABC\"\n";
    const std::string expected = std::string(15, ' ') + "screen: Home\n" + std::string(16, ' ') +
                                 "title: \uFEEA\uFEE7\uFE8E\uFEA7\n" + std::string(11, ' ') +
                                 "Button [1] \"\uFEE1\uFEFC\uFEB3\"\n" + std::string(2, ' ') +
                                 "Row [2] 0.1 \"\uFBFC\uFE8E\uFB7C\" \"ABC\"\n";
    EXPECT_EQ(screen(dump, 27), expected);
    // Without a width only the texts change; a left-to-right screen is left as it is.
    EXPECT_EQ(screen(dump, 0).substr(0, 13), "screen: Home\n");
    const std::string latin = "screen: Home\ntitle: Home\nButton [1] \"OK\"\n";
    EXPECT_EQ(screen(latin, 40), latin);
}

// An English interface reads from the left, though its products keep their Persian names.
TEST(VisualTextTest, Screen_LeftToRightInterfaceStaysLeftWithTextsInDisplayOrder) {
    using kit::VisualText::Interface;
    const std::string dump = "screen: Home\ntitle: Home\nRow [1] 0.0 \"چای\"\n";
    EXPECT_EQ(screen(dump, 40, Interface::leftToRight),
              "screen: Home\ntitle: Home\nRow [1] 0.0 \"\uFBFC\uFE8E\uFB7C\"\n");
    EXPECT_EQ(kit::VisualText::interfaceOf("en"), Interface::leftToRight);
    EXPECT_EQ(kit::VisualText::interfaceOf("fa-IR"), Interface::rightToLeft);
}

TEST(VisualTextTest, Screen_QuotedTextKeepsItsEscapesAndLinesOutsideScreensStayLeft) {
    EXPECT_EQ(screen("Label \"سلام \\\"x\\\"\"\n", 0), "Label \"\\\"x\\\" \uFEE1\uFEFC\uFEB3\"\n");
    // Help and messages come before any screen: not aligned.
    EXPECT_EQ(screen("tap \"سلام\"  tap it\n", 60), "tap \"\uFEE1\uFEFC\uFEB3\"  tap it\n");
    // What a share sheet shared reads item by item, as the sheet showed it.
    EXPECT_EQ(screen("share: \"سلام\" \"https://s.test/1/\"\n", 60),
              "share: \"\uFEE1\uFEFC\uFEB3\" \"https://s.test/1/\"\n");
}

}  // namespace
