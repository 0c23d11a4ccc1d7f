/*
 * Exercises attributed text as a string plus runs, each run a range with one set of attributes.
 * The tests add, set and remove attributes and edit the characters, then check that the runs still
 * match the text. Two rules return throughout: equal neighbouring runs merge, and ranges count
 * UTF-16 units but never split a character.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/NSAttributedString.h"

namespace {

using kit::NSAttributedString;
using kit::NSMutableAttributedString;
using kit::NSRange;
using kit::TextAttributes;
using kit::UIColor;

class NSAttributedStringTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The old price of a product tile: the whole text struck through in the price colour.
TEST_F(NSAttributedStringTest, AddAttributes_StrikeThroughOnOldPrice_ReadsBackOverTheWholeRange) {
    // The grey set here must survive the next call, because adding attributes merges them into a
    // run, whereas setting them replaces the run's whole set.
    NSMutableAttributedString price("۱۲۰٬۰۰۰ تومان", {.foregroundColor = UIColor::gray()});
    price.addAttributes(
        {.strikethroughStyle = kit::NSUnderlineStyle::single, .strikethroughColor = UIColor::red()},
        {0, price.length()});
    ASSERT_EQ(price.runs().size(), 1u);
    // Receives the range over which the attributes found at position 3 hold, here the entire text.
    NSRange effective;
    TextAttributes read = price.attributes(3, &effective);
    EXPECT_EQ(effective, (NSRange{0, price.length()}));
    EXPECT_EQ(read.strikethroughStyle, 1);
    EXPECT_EQ(read.strikethroughColor, UIColor::red());
    EXPECT_EQ(read.foregroundColor, UIColor::gray()) << "adding keeps what the run had";
}

TEST_F(NSAttributedStringTest, SetAttributes_MiddleRange_SplitsIntoThreeRuns) {
    NSMutableAttributedString text("abcdef", {.foregroundColor = UIColor::black()});
    // The range is a location and a length, so {2, 2} covers "cd" and leaves "ab" and "ef" as runs
    // of their own. Setting drops the black colour from the middle, as the comparison with a lone
    // baseline offset shows.
    text.setAttributes({.baselineOffset = 2}, {2, 2});
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].range, (NSRange{2, 2}));
    EXPECT_EQ(text.runs()[1].attributes, (TextAttributes{.baselineOffset = 2}));
    EXPECT_EQ(text.attributes(4).foregroundColor, UIColor::black());
    text.setAttributes({.foregroundColor = UIColor::black()}, {2, 2});
    EXPECT_EQ(text.runs().size(), 1u) << "equal neighbours merge again";
}

// Positions count UTF-16 units: Persian letters are one unit, an emoji two.
TEST_F(NSAttributedStringTest, Length_CountsUtf16Units) {
    EXPECT_EQ(NSAttributedString("سلام").length(), 4u);
    EXPECT_EQ(NSAttributedString("a😀b").length(), 4u);
    // The letter a is unit 0 and the emoji units 1 and 2, so b sits at 3.
    EXPECT_EQ(NSAttributedString("a😀b").rangeOf("b"), (NSRange{3, 1}));
    EXPECT_EQ(NSAttributedString("abc").rangeOf("x").location, NSRange::notFound);
}

TEST_F(NSAttributedStringTest, Ranges_PastTheEndOrInsideAPair_AreCutToWholeCharacters) {
    NSMutableAttributedString text("a😀b");
    // The length of 100 is cut at the end of the text, unit 4. Together with the widened start
    // that gives {1, 3}.
    text.addAttributes({.kern = 1}, {2, 100});
    // Unit 2 is the second half of the emoji: the range widens to take the whole emoji.
    EXPECT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1].range, (NSRange{1, 3}));
    // Asking for the first half of the emoji widens the other way, to both of its units.
    EXPECT_EQ(text.substring({1, 1}), "😀");
    // A range that starts past the end gives an empty string, not an error.
    EXPECT_EQ(text.attributedSubstring({50, 5}).length(), 0u);
}

TEST_F(NSAttributedStringTest, ReplaceCharacters_PlainText_TakesTheReplacedCharactersAttributes) {
    NSMutableAttributedString text("old new", {});
    text.setAttributes({.foregroundColor = UIColor::red()}, {4, 3});
    text.replaceCharacters({4, 3}, "newer");
    EXPECT_EQ(text.string(), "old newer");
    // Position 8 did not exist in the seven-unit original, so the added letters must have
    // inherited the red too.
    EXPECT_EQ(text.attributes(8).foregroundColor, UIColor::red());
    text.replaceCharacters({text.length(), 0}, "!");
    EXPECT_EQ(text.attributes(text.length() - 1).foregroundColor, UIColor::red())
        << "an insertion at the end takes the attributes before it";
}

TEST_F(NSAttributedStringTest, AppendAndDelete_KeepRunsInStep) {
    NSMutableAttributedString text("ab", {.kern = 1});
    text.append(NSAttributedString("cd", {.kern = 2}));
    // Inserted attributed text brings its own attributes, here none, and does not pick up those of
    // its neighbours as plain text does. "ab" now starts at 1 and "cd" at 3.
    text.insert(NSAttributedString("X"), 0);
    EXPECT_EQ(text.string(), "Xabcd");
    EXPECT_EQ(text.attributes(0), TextAttributes{});
    EXPECT_EQ(text.attributes(3).kern, 2);
    // Removes "ab" with its whole run, so the run of "cd" must slide from 3 back to 1.
    text.deleteCharacters({1, 2});
    EXPECT_EQ(text.string(), "Xcd");
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1].range, (NSRange{1, 2}));
}

TEST_F(NSAttributedStringTest, RemoveAttribute_TakesOnlyThatKey) {
    NSMutableAttributedString text("abc", {.foregroundColor = UIColor::red(), .strikethroughStyle = 1});
    text.removeAttribute(kit::NSAttributedStringKey::strikethroughStyle, {0, 3});
    EXPECT_EQ(text.attributes(1), (TextAttributes{.foregroundColor = UIColor::red()}));
}

}  // namespace
