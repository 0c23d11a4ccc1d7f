#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/VisualText.h"

namespace {

using kit::VisualText::columns;
using kit::VisualText::holdsText;
using kit::VisualText::logical;
using kit::VisualText::sameText;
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

std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

// A long right-to-left text is broken in logical order, so its first words are on the first row, read from
// the right edge, and each row is in display order; the rows keep the line's indent.
TEST(VisualTextTest, Screen_LongRightToLeftLineWrapsWithItsStartOnTheFirstRow) {
    const std::string dump =
        "screen: Reviews\n"
        "  Row [3] 0.2 \"این هدفون بسیار خوب است و صدای آن عالی است\" \"ABC\"\n";
    const std::string first = "Row [3] 0.2 \"" + text("این هدفون بسیار");
    const std::string second = text("خوب است و صدای آن عالی است") + "\"";
    EXPECT_EQ(screen(dump, 30), spaces(15) + "screen: Reviews\n" + spaces(28 - columns(first)) + first +
                                    "\n" + spaces(28 - columns(second)) + second + "\n" + spaces(23) +
                                    "\"ABC\"\n");
    // A left-to-right interface starts each row at the line's indent.
    EXPECT_EQ(screen(dump, 30, kit::VisualText::Interface::leftToRight),
              "screen: Reviews\n  " + first + "\n  " + second + "\n  \"ABC\"\n");
    // Output outside a screen wraps the same way, from the left.
    const std::string message = "nothing on screen shows \"این هدفون بسیار خوب است\"\n";
    EXPECT_EQ(screen(message, 30),
              "nothing on screen shows \"" + text("این") + "\n" + text("هدفون بسیار خوب است") + "\"\n");
}

TEST(VisualTextTest, Screen_WrappedRowsKeepEachParagraphsDirectionAndTheEscapes) {
    // Quotes inside a text, escaped as the dump writes them.
    const auto escapedQuotes = [](std::string text) {
        for (auto at = text.find('"'); at != std::string::npos; at = text.find('"', at + 2))
            text.insert(at, "\\");
        return text;
    };
    struct Case {
        std::string line;
        int width;
        std::vector<std::string> rows;  // as printed, without the alignment
    };
    const Case cases[] = {
        // the second row starts with a Latin word, but reads from the right as the whole sentence does
        {"Label \"خرید از Tulvenmark آسان است\"",
         20,
         {"Label \"" + text("خرید از"), text("آسان است") + " Tulvenmark\""}},
        // a quote inside the text stays escaped
        {"Label \"نام \\\"ویژه\\\" کالای بسیار خوب\"",
         20,
         {"Label \"" + escapedQuotes(text("نام \"ویژه\"")), text("کالای بسیار خوب") + "\""}},
        // the title's text has no quotes
        {"title: یک عنوان بسیار طولانی برای آزمایش",
         24,
         {"title: " + text("یک عنوان بسیار"), text("طولانی برای آزمایش")}},
        // a word no row holds is cut, starting where the first row has room
        {"Label \"" + std::string("ب") + std::string(30, 'x') + "\"",
         20,
         {"Label \"" + text("ب" + std::string(12, 'x')), std::string(18, 'x') + "\""}},
    };
    for (const auto& c : cases) {
        const std::string shown = screen(c.line + "\n", c.width, kit::VisualText::Interface::leftToRight);
        std::string expected;
        for (const auto& row : c.rows) expected += row + "\n";
        EXPECT_EQ(shown, expected) << c.line;
    }
}

// However narrow the window, no row is wider than it and the text's first word leads the first row.
TEST(VisualTextTest, Screen_NoWrappedRowIsWiderThanTheWindow) {
    const std::string review =
        "ارسال سریع بود و بسته‌بندی مرتب، کیفیت دوخت این "
        "پیراهن "
        "هم "
        "عالی "
        "است";
    const std::string dump = "screen: Reviews\n      Row [3] 0.2 \"" + review + "\"\n";
    for (int width = 4; width <= 90; ++width) {
        const std::string shown = screen(dump, width);
        std::size_t rows = 0;
        for (std::size_t start = 0; start < shown.size(); ++rows) {
            const auto end = shown.find('\n', start);
            const std::string row = shown.substr(start, end - start);
            EXPECT_LE(columns(row), std::max(width, 15)) << width << ": " << row;
            if (rows == 1 && width >= 40) {
                EXPECT_NE(row.find(text("ارسال")), std::string::npos) << width;
            }
            start = end + 1;
        }
        if (width >= 90) {
            EXPECT_EQ(rows, 2u);
        }
    }
}

// What a person copies from the terminal is the display form; typed, it is the stored text.
TEST(VisualTextTest, SameText_TakesTheStoredTextTypedOrCopiedFromTheScreen) {
    struct Case {
        const char* stored;
        std::string typed;
        bool same;
    };
    const Case cases[] = {
        {"ورود", "ورود", true},
        {"ورود", text("ورود"), true},
        // lam-alef shown as one letter
        {"سلام", text("سلام"), true},
        {"قیمت 1200 تومان", text("قیمت 1200 تومان"), true},
        {"فروشگاه Tulvenmark", text("فروشگاه Tulvenmark"), true},
        {"(تخفیف)", text("(تخفیف)"), true},
        // the non-joiner, which a terminal may drop from what is copied
        {"هدیه‌ای", "هدیهای", true},
        {"هدیه‌ای", text("هدیهای"), true},
        // joined forms in logical order, as some terminals copy them
        {"سلام", "\uFEB3\uFEFC\uFEE1", true},
        // letters typed back to front are another word, not a copy of this one
        {"دورو", "ورود", false},
        {"سلام", "مالس", false},
        // a right-to-left script without joined forms, copied in display order
        {"שלום", "םולש", true},
        {"ورود", "ورودی", false},
        {"ورود", text("ورودی"), false},
        {"OK", "ok", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameText(c.stored, c.typed), c.same) << c.stored << " / " << c.typed;
}

TEST(VisualTextTest, HoldsText_FindsAPartTypedOrCopied) {
    const std::string review = "کیفیت این هدفون عالی است";
    EXPECT_TRUE(holdsText(review, "هدفون"));
    EXPECT_TRUE(holdsText(review, text("هدفون")));
    EXPECT_TRUE(holdsText(review, text("هدفون عالی")));
    EXPECT_TRUE(holdsText("قیمت 1200 تومان", "1200"));
    EXPECT_FALSE(holdsText(review, text("هدفون بد")));
    EXPECT_FALSE(holdsText(review, "خرید"));
}

TEST(VisualTextTest, Logical_ReadsACopiedTextBackIntoTheOrderItWasTyped) {
    for (const char* stored : {"سلام", "ورود به حساب", "قیمت 1200 تومان", "فروشگاه Tulvenmark", "(تخفیف)",
                               "کاربری", "Row 1", ""}) {
        EXPECT_EQ(logical(text(stored)), stored) << stored;
    }
    // Typed, not copied: its letters are not in their joined forms.
    EXPECT_EQ(logical("یدعب"), "یدعب");
}

}  // namespace
