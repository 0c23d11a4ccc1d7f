/*
 * Runs tables of inputs and expected results through kit::text: grapheme clusters, blank checks,
 * whole-text matching, number parsing and formatting, and the bridge between UTF-8 and UTF-16. The
 * parsers that want the whole text to be a number answer nullopt for what they refuse, while the
 * one that reads a leading number falls back to 0. Formatters are compared as exact text, so a
 * change in digits, exponent form or a trailing .0 shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "foundation/Testing.h"
#include "foundation/Text.h"

namespace {

namespace text = kit::text;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// "می‌خواهم": the ZWNJ after ی belongs to that letter's cluster.
const std::string kPersianWithZwnj = "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645";
// Two code points, a thumb and a skin tone, that form one cluster: 8 bytes in UTF-8, 4 units in
// UTF-16.
const std::string kThumbsUpMediumSkin = "\U0001F44D\U0001F3FD";

// The expected numbers match neither bytes nor code points: kPersianWithZwnj has 8 code points and
// counts 7, while the flag has 2 and the family 5 and each counts 1.
TEST_F(TextTest, GraphemeCount_CountsWhatAReaderSees) {
    struct Case {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {kPersianWithZwnj, 7},
        {kThumbsUpMediumSkin, 1},
        {"a" + kThumbsUpMediumSkin + "b", 3},
        {"e\u0301", 1},                                     // letter and combining accent
        {"\U0001F1EE\U0001F1F7", 1},                        // flag
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // family joined by ZWJ
        {"\r\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(text::graphemeCount(c.text), c.count) << c.text;
}

// Start and length count clusters, not bytes. In mixed, start 1 with length 1 returns all 8 bytes
// of the emoji. A length of npos takes the rest, and a start at or past the end gives an empty
// string, not an error.
TEST_F(TextTest, GraphemeSlice_CutsOnClusterBoundariesAndStopsAtTheEnd) {
    const std::string mixed = "a" + kThumbsUpMediumSkin + "b";
    struct Case {
        std::string text;
        std::size_t start, length;
        std::string expected;
    } cases[] = {
        {"سلام دنیا", 0, 4, "سلام"},
        {"سلام دنیا", 5, 4, "دنیا"},
        {"سلام دنیا", 0, 9, "سلام دنیا"},
        {mixed, 1, 1, kThumbsUpMediumSkin},
        {kPersianWithZwnj, 1, 1, "\u06CC\u200C"},
        {"abc", 1, 100, "bc"},  // runs past the end: stops there
        {"abc", 3, 1, ""},      // starts at the end
        {"abc", 7, 1, ""},      // starts past the end
        {"abc", 1, 0, ""},
        {"abc", 0, std::string::npos, "abc"},
        {"", 0, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::graphemeSlice(c.text, c.start, c.length), c.expected)
            << c.text << " [" << c.start << ", +" << c.length << ")";
    }
}

// Empty text is blank, and one character outside the set makes the whole text not blank. The lone
// byte A0 has the same number as the no-break space U+00A0, so a check made on bytes instead of
// decoded characters would accept it.
TEST_F(TextTest, IsBlank_SpaceSeparatorsAndTabOnly) {
    struct Case {
        std::string text;
        bool blank;
    } cases[] = {
        {"", true},           {" ", true},      {"\t", true},      {"\u00A0", true},  // no-break space
        {"\u2009", true},                                                             // thin space
        {"\u3000", true},                                                             // ideographic space
        {" \t\u00A0 ", true}, {"\n", false},                        // line breaks are not blank
        {" \n ", false},      {"\r", false},    {"\u2028", false},  // line separator is Zl, not Zs
        {"\u200B", false},                                          // zero-width space is a format character
        {"a", false},         {"  a  ", false}, {"\xA0", false},  // a lone continuation byte is no character
                                                                  // at all
    };
    for (const auto& c : cases) EXPECT_EQ(text::isBlank(c.text), c.blank) << "\"" << c.text << "\"";
}

TEST_F(TextTest, IsBlankChar_ReadsCodePoints) {
    EXPECT_TRUE(text::isBlankChar(U' '));
    EXPECT_TRUE(text::isBlankChar(U'\t'));
    EXPECT_TRUE(text::isBlankChar(U'\u202F'));
    EXPECT_FALSE(text::isBlankChar(U'\n'));
    // One past the last code point, U+10FFFF; the answer is false, not an error.
    EXPECT_FALSE(text::isBlankChar(0x110000));
}

// Each domain label starts and ends with a letter or digit and holds at most 1 + 61 + 1 = 63
// characters. The last group may occur zero times, so a domain without a dot matches too.
const std::string kEmailPattern =
    "^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?"
    "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$";

// A pattern that does not compile gives false just like a failed match, so the result does not
// tell the two apart. The labels of 64 and 63 letters sit on either side of kEmailPattern's limit.
TEST_F(TextTest, MatchesWhole_PatternAndText_TrueOnlyForAWholeMatch) {
    using CM = text::CaseMatching;
    struct Case {
        std::string pattern, text;
        CM caseMatching;
        bool matches;
    } cases[] = {
        {kEmailPattern, "someone@example.com", CM::insensitive, true},
        {kEmailPattern, "some.one+tag@mail.example.ir", CM::insensitive, true},
        {kEmailPattern, "someone@example.com ", CM::insensitive, false},  // trailing space
        {kEmailPattern, "someone", CM::insensitive, false},
        {kEmailPattern, "someone@" + std::string(64, 'a') + ".com", CM::insensitive, false},
        {kEmailPattern, "someone@" + std::string(63, 'a') + ".com", CM::insensitive, true},
        {kEmailPattern, "کاربر@example.com", CM::insensitive, false},
        {"[a-z]+", "ABC", CM::insensitive, true},
        {"[a-z]+", "ABC", CM::sensitive, false},
        {"abc", "abcd", CM::insensitive, false},  // the whole text, not a part
        {"b", "abc", CM::insensitive, false},
        {"", "", CM::insensitive, true},
        {"([a-z", "a", CM::insensitive, false},  // does not compile
        {"a{2,1}", "aa", CM::insensitive, false},
        {"\\p{Arabic}+", "سلام", CM::insensitive, true},  // works on characters, not bytes
        {"^.{4}$", "سلام", CM::insensitive, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::matchesWhole(c.pattern, c.text, c.caseMatching), c.matches)
            << c.pattern << " ~ " << c.text;
    }
}

// A matcher that recurses for each character could run out of stack on 200,000 letters. The
// trailing space lets the second match fail only at the very end, so the failing path is covered
// at full length too.
TEST_F(TextTest, MatchesWhole_VeryLongInput_DoesNotExhaustTheStack) {
    const std::string longAddress = std::string(200'000, 'a') + "@example.com";
    EXPECT_TRUE(text::matchesWhole(kEmailPattern, longAddress));
    EXPECT_FALSE(text::matchesWhole(kEmailPattern, longAddress + " "));
}

// One optional sign and then ASCII decimal digits are accepted; 007 is 7, not octal. The values
// one past either int64 limit give nullopt instead of wrapping or stopping at the limit.
TEST_F(TextTest, ParseInt_WholeTextOnly) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"9223372036854775807", max},
        {"-9223372036854775808", min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"۱۲", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(text::parseInt(c.text), c.value) << "\"" << c.text << "\"";
}

// Refuses forms that strtod takes: leading spaces, inf, nan and hexadecimal. A point needs a digit
// on at least one side, and an exponent needs digits. A value too large for a double gives nullopt
// here, where parseLeadingDouble gives infinity.
TEST_F(TextTest, ParseDouble_WholeTextInTheCLocale) {
    struct Case {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},
        {"-2", -2.0},
        {"+3.25", 3.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"2.5e+2", 250.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"۱٫۵", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(text::parseDouble(c.text), c.value) << "\"" << c.text << "\"";
}

// Leading white space, line breaks included, is skipped, and whatever follows the number is
// ignored. Text without a number at its start gives 0, the same as a real 0, so a caller who must
// tell them apart needs parseDouble.
TEST_F(TextTest, ParseLeadingDouble_TakesTheLongestDecimalPrefix) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"86400", 86400}, {"  12.5abc", 12.5},
        {"\n\t 7", 7},    {"-3.75 seconds", -3.75},
        {"1e2x", 100},    {"1e", 1},  // an exponent without digits is not part of the number
        {".5.", 0.5},     {"", 0},
        {"abc", 0},       {"+", 0},
        {"x12", 0},       {"1e400", inf},
        {"-1e400", -inf}, {"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::parseLeadingDouble(c.text), c.value) << "\"" << c.text << "\"";
}

// The negative half tells this rule from its neighbours: for -2.5, rounding half to even gives -2
// and so does floor(x + 0.5), while this must give -3.
TEST_F(TextTest, RoundHalfAwayFromZero_Halves_GoAwayFromZero) {
    struct Case {
        double value, rounded;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {2.4999, 2}, {3.5, 4}, {-7.2, -7}};
    for (const auto& c : cases) EXPECT_EQ(text::roundHalfAwayFromZero(c.value), c.rounded) << c.value;
}

// Two is a minimum width, so 123 is not cut, and the minus sign counts towards it, so -5 gets no
// zero.
TEST_F(TextTest, TwoDigits_PadsWithLatinZero) {
    struct Case {
        int value;
        std::string text;
    } cases[] = {{0, "00"}, {5, "05"}, {59, "59"}, {123, "123"}, {-5, "-5"}};
    for (const auto& c : cases) EXPECT_EQ(text::twoDigits(c.value), c.text);
}

// withPointZero adds .0 only to a whole value written in plain digits: 12 becomes 12.0, but 1e+16,
// nan and -inf stay without it. The sum 0.1 + 0.2 needs 17 digits to read back as the same double,
// so it does not shorten to 0.3.
TEST_F(TextTest, ShortestDouble_Value_GivesShortestRoundTripText) {
    using WF = text::WholeForm;
    struct Case {
        double value;
        WF form;
        std::string text;
    } cases[] = {
        {12, WF::withPointZero, "12.0"},
        {12, WF::bare, "12"},
        {12.5, WF::withPointZero, "12.5"},
        {12.3456, WF::withPointZero, "12.3456"},
        {0.1, WF::withPointZero, "0.1"},
        {0.1 + 0.2, WF::withPointZero, "0.30000000000000004"},
        {-3, WF::withPointZero, "-3.0"},
        {0, WF::withPointZero, "0.0"},
        {0.0001, WF::withPointZero, "0.0001"},
        {0.00001, WF::withPointZero, "1e-05"},
        {123456789012345.0, WF::withPointZero, "123456789012345.0"},
        {1e16, WF::withPointZero, "1e+16"},
        {std::nan(""), WF::withPointZero, "nan"},
        {-std::numeric_limits<double>::infinity(), WF::withPointZero, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::shortestDouble(c.value, c.form), c.text);
}

// Digits stop at fifteen: 35.70123456789012 has sixteen and loses its last. The same limit decides
// the form: 123456789012345 fits in fifteen digits, while 1e15 would need sixteen and turns to an
// exponent.
TEST_F(TextTest, CoordinateText_FifteenSignificantDigits) {
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {36, "36.0"},       {51.5, "51.5"},     {35.70123456789012, "35.7012345678901"}, {-12.25, "-12.25"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {123456789012345, "123456789012345.0"},  {1e15, "1e+15"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::coordinateText(c.value), c.text);
}

// Only zero loses its sign, and it prints without .0; other negative values keep the minus.
TEST_F(TextTest, DegreesText_ShortestRoundTripAndAnUnsignedZero) {
    struct Case {
        double value;
        std::string text;
    } cases[] = {{35.6892, "35.6892"}, {-51.25, "-51.25"}, {-0.0, "0"},
                 {0.0, "0"},           {0.05, "0.05"},     {1e-05, "1e-05"}};
    for (const auto& c : cases) EXPECT_EQ(text::degreesText(c.value), c.text);
}

TEST_F(TextTest, UnicodeBridge_RoundTripsAndReplacesInvalidBytes) {
    EXPECT_EQ(text::toUtf8(text::toUnicode(kPersianWithZwnj)), kPersianWithZwnj);
    EXPECT_EQ(text::toUnicode(kThumbsUpMediumSkin).length(), 4);  // two surrogate pairs
    // The literal is split because a hex escape takes every hex digit after it, so an unsplit b
    // would join the FF. Only the bad byte is replaced; its neighbours are kept.
    EXPECT_EQ(text::toUtf8(text::toUnicode("a\xFF"
                                           "b")),
              "a\uFFFD"
              "b");
}

}  // namespace
