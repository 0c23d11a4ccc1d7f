/*
 * Pins the edge cases of the StringExt helpers: replacing and searching, Persian digits and dates,
 * URL escaping, cutting by character, and strict parsing of numbers and e-mail addresses. Almost
 * all tests run a table through one function and print the input on a mismatch. Failure is
 * reported in different ways, as an empty string, zero, no value or the unchanged input, and
 * callers depend on which. The fixture also collects console output, which the Subscript test
 * compares with the messages it expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/StringExt.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "foundation/TimeZone.h"

namespace app {
namespace {

class StringExtTest : public ::testing::Test {
  protected:
    // Installs the sink after the reset, so the reset cannot remove it. Each line is copied out of
    // the string_view, and one trailing newline is dropped so that tables can list bare messages.
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([this](std::string_view line) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            console_.push_back(text);
        });
    }
    // The sink captured this fixture by pointer, so it has to be removed before the fixture is
    // destroyed; later output would otherwise write into a dead console_.
    void TearDown() override { kit::Console::resetSink(); }

    std::vector<std::string> console_;
};

// Scanning resumes after each match in the source text. For "aaa" with "aa" to "b", the match at 0
// is replaced, scanning goes on at 2, and the single "a" left over gives "ba".
TEST_F(StringExtTest, Replace_Table_ReplacesLiterallyLeftToRight) {
    struct Case {
        const char* text;
        const char* target;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"08:30", ":", ".", "08.30"},
        {"aaa", "aa", "b", "ba"},   // non-overlapping, from the left
        {"aa", "a", "aa", "aaaa"},  // replaced parts are not scanned again
        {"abc", "", "x", "abc"},    // empty target
        {"ABC", "b", "x", "ABC"},   // no case folding
        {"abc", "b", "", "ac"},
        {"سلام دنیا", "دنیا", "world", "سلام world"},
        {"e\u0301", "e", "x", "x\u0301"},  // code units, not characters
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::replace(c.text, c.target, c.replacement), c.expected)
            << c.text << " / " << c.target;
    }
}

// Runs each pair in both directions, so the two functions must undo each other for these digits
// and pass other characters through.
TEST_F(StringExtTest, Digits_Table_ConvertOnlyExtendedArabicIndicDigits) {
    struct Case {
        const char* latin;
        const char* persian;
    };
    const Case cases[] = {
        {"tel 0912", "tel ۰۹۱۲"},
        {"0123456789", "۰۱۲۳۴۵۶۷۸۹"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::persianDigits(c.latin), c.persian);
        EXPECT_EQ(StringExt::latinDigits(c.persian), c.latin);
    }
    // These are the Arabic-Indic digits, U+0660 to U+0669. Persian uses a separate block, U+06F0
    // to U+06F9, and neither function may touch the former even though several shapes look alike.
    const std::string arabicIndic = "٠١٢٣٤٥٦٧٨٩";
    EXPECT_EQ(StringExt::persianDigits(arabicIndic), arabicIndic);
    EXPECT_EQ(StringExt::latinDigits(arabicIndic), arabicIndic);
}

// A whole number is formatted without separators and loses a leading plus sign. Text that is not a
// number, such as "12a", comes back unchanged.
TEST_F(StringExtTest, PersianNumberFormatted_WholeNumbers_PersianDigitsWithoutGrouping) {
    EXPECT_EQ(StringExt::persianNumberFormatted("1234567"), "۱۲۳۴۵۶۷");
    EXPECT_EQ(StringExt::persianNumberFormatted("0"), "۰");
    EXPECT_EQ(StringExt::persianNumberFormatted("+12"), "۱۲");
    // The locale's minus sign may carry a direction mark; only its presence is fixed.
    const auto negative = StringExt::persianNumberFormatted("-25");
    EXPECT_NE(negative, "۲۵");
    // Compares just the tail, so whatever the locale puts in front is accepted. The length is in
    // bytes: each Persian digit takes two, so the last four bytes are taken.
    EXPECT_EQ(negative.substr(negative.size() - std::string("۲۵").size()), "۲۵");
    EXPECT_EQ(StringExt::persianNumberFormatted("12a"), "12a");
}

// Offsets count bytes, not letters: the second letter of the Persian word starts at 2 because the
// first takes two bytes in UTF-8. An empty search text gives no value, unlike std::string::find,
// which would give 0.
TEST_F(StringExtTest, IndexOf_Table_FirstByteOffsetOrNone) {
    struct Case {
        const char* text;
        const char* sub;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"hello", "l", 2},
        {"hello", "lo", 3},
        {"hello", "z", std::nullopt},
        {"hello", "L", std::nullopt},
        {"سلام", "لا", 2},
        {"abc", "", std::nullopt},
        {"", "a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::indexOf(c.text, c.sub), c.expected) << c.text << " / " << c.sub;
}

// A valid time is written in the Persian calendar with Persian digits; 21 March 2025 becomes the
// first day of 1404. Any departure from the fixed-width form gives an empty string, be it a
// missing digit, a sign, a tab or an extra blank.
TEST_F(StringExtTest, PersianDateTime_Table_StrictServerFormatOnly) {
    // Fixes the zone so that the expected hours do not depend on the machine running the test.
    kit::TimeZone::setCurrent(kit::TimeZone("Asia/Tehran"));
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"2025-03-21 10:05:59", "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵"},  // seconds dropped, not rounded
        {"2024-03-19 23:30:00", "۱۴۰۲/۱۲/۲۹ ۲۳:۳۰"},
        {"2025-03-21 10:05", ""},
        {"2025-03-21 10:05:00 extra", ""},
        {"2025-13-01 10:00:00", ""},
        {"21/03/2025 10:05:00", ""},
        {"", ""},
        {"2025-03-21  10:05:00", ""},  // doubled blank
        {"2025-03-21\t10:05:00", ""},
        {" 2025-03-21 10:05:00", ""},
        {"2025-3-21 10:05:00", ""},
        {"2025-03-1 10:05:00", ""},
        {"2025-03-21 1:05:00", ""},
        {"2025-03-21 10:5:00", ""},
        {"2025-03-21 10:05:0", ""},
        {"12025-03-21 10:05:00", ""},
        {"025-03-21 10:05:00", ""},
        {"2025-003-21 10:05:00", ""},
        {"+2025-03-21 10:05:00", ""},
        {"2025-03-21 10:05:+1", ""},
        {"۲۰۲۵-۰۳-۲۱ ۱۰:۰۵:۰۰", ""},  // the server writes Latin digits
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::persianDateTime(c.text), c.expected) << c.text;
}

// The percent sign is itself escaped, so encoding is not repeatable: "%20" becomes "%2520". Encode
// a text once, and leave text alone that is already encoded.
TEST_F(StringExtTest, UrlEncoded_Table_KeepsQuerySetOnly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a b", "a%20b"},   {"/?=&", "/?=&"}, {"!$&'()*+,;=:@/?-._~", "!$&'()*+,;=:@/?-._~"},
        {"100%", "100%25"}, {"a#b", "a%23b"}, {"a\"<>[]\\^`{|}", "a%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D"},
        {"س", "%D8%B3"},    {"%20", "%2520"},  // already encoded text is encoded again
        {"", ""},
    };
    // Wrapping the expected text in an optional keeps an empty result apart from no result; ""
    // must encode to a present, empty string.
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::urlEncoded(c.text), std::optional<std::string>(c.expected)) << c.text;
    // The byte 0xFF never occurs in UTF-8, so the input is not valid text and there is no value to
    // return.
    EXPECT_EQ(StringExt::urlEncoded("bad \xff byte"), std::nullopt);
}

// A plus sign stays a plus and is not read as a blank. Escapes must also form whole UTF-8:
// "%E2%9C" is two bytes of a three-byte character and gives an empty string, the same result as
// empty input.
TEST_F(StringExtTest, UrlDecoded_Table_BadEscapeOrUtf8GivesEmpty) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"%E2%9C%93", "✓"}, {"%e2%9c%93", "✓"}, {"a%20b", "a b"}, {"a+b", "a+b"},
        {"plain", "plain"}, {"abc%", ""},       {"%2", ""},       {"%zz", ""},
        {"%FF", ""},        {"%E2%9C", ""},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::urlDecoded(c.text), c.expected) << c.text;
}

// The range includes start and excludes end, and counts characters as a reader sees them. In the
// accented text, 1 to 3 yields "t" and the accented "e", which together are three code points.
TEST_F(StringExtTest, Subscript_Table_CountsCharactersAndLogsBadBounds) {
    const std::string text32 = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string accented = "e\u0301te\u0301";  // three characters, five code points
    struct Case {
        std::string text;
        std::int64_t start;
        std::int64_t end;
        std::string expected;
        std::string consoleLine;
    };
    // Start may equal the length, which gives an empty result without a message, and so does an
    // end before the start. Only a bound outside 0 to the length is logged, and with 33 and 40
    // just the start is named.
    const Case cases[] = {
        {text32, 0, 7, "abcdefg", ""},
        {text32, 0, 32, text32, ""},
        {text32, 32, 32, "", ""},
        {text32, 5, 5, "", ""},
        {text32, 9, 3, "", ""},
        {text32, 0, 33, "", "end index 33 out of bounds"},
        {text32, 0, -1, "", "end index -1 out of bounds"},
        {text32, -1, 3, "", "start index -1 out of bounds"},
        {text32, 33, 40, "", "start index 33 out of bounds"},  // start is checked first
        {accented, 1, 3, "te\u0301", ""},
        {accented, 0, 4, "", "end index 4 out of bounds"},
        {"👍🏽x", 0, 1, "👍🏽", ""},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so a message from an earlier row cannot satisfy or spoil this one.
        console_.clear();
        EXPECT_EQ(StringExt::subscript(c.text, c.start, c.end), c.expected) << c.start << ".." << c.end;
        if (c.consoleLine.empty()) {
            EXPECT_TRUE(console_.empty()) << c.start << ".." << c.end;
        } else {
            // Compares the whole list, so a second message would fail the row as well as a wrong
            // one.
            EXPECT_EQ(console_, std::vector<std::string>{c.consoleLine});
        }
    }
}

// The no-break space U+00A0 and the thin space U+2009 are space separators and count as blank.
// Line breaks do not, nor does U+200C, the zero-width non-joiner used in Persian text, which is a
// format character.
TEST_F(StringExtTest, IsBlank_Table_SpaceSeparatorsAndTabsOnly) {
    struct Case {
        const char* text;
        bool blank;
    };
    const Case cases[] = {
        {"", true},    {" ", true},     {"\t \t", true}, {"\u00A0", true},  {"\u2009 ", true},
        {"\n", false}, {"\r\n", false}, {" a ", false},  {"\u200C", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::isBlank(c.text), c.blank) << c.text;
}

// The address must match from end to end, so surrounding blanks fail. A dot in the domain is not
// required, "a@b" passes, but a label may not be empty or begin or end with a hyphen.
TEST_F(StringExtTest, IsValidEmail_Table_WholeTextAnyCase) {
    // DNS allows at most 63 characters in a label, so these two lengths test both sides of the
    // limit.
    const std::string label63(63, 'a');
    const std::string label64(64, 'a');
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"someone@example.com", true},
        {"SOMEONE@EXAMPLE.COM", true},
        {"first.last+tag@mail.example.ir", true},
        {"a@b", true},
        {"someone@example.com ", false},
        {" someone@example.com", false},
        {"someone@", false},
        {"@example.com", false},
        {"someone@-example.com", false},
        {"someone@example-.com", false},
        {"someone@example..com", false},
        {"a@" + label63 + ".com", true},
        {"a@" + label64 + ".com", false},
        {"کاربر@example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::isValidEmail(c.text), c.valid) << c.text;
}

// Both ends of the 64-bit range parse. One past the maximum gives 0 and is not clamped, so a
// caller cannot tell a failed parse from a real "0".
TEST_F(StringExtTest, ToInt_Table_StrictWholeNumberElseZero) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},
        {"", 0},
        {" 42", 0},
        {"42 ", 0},
        {"4.2", 0},
        {"۴۲", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::toInt(c.text), c.expected) << c.text;
}

// Forms that strtod would take, such as "inf", "nan" and "0x1p3", are refused here, and "1e999"
// gives 0 because it exceeds the range of a double. The point is the decimal sign whatever the
// language, so "1,5" fails.
TEST_F(StringExtTest, ToDouble_Table_CLocaleFormElseZero) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"8.3", 8.3},    {"-1.5e3", -1500}, {"18.05", 18.05}, {"24", 24}, {"+2.5", 2.5}, {"1,5", 0},
        {"08.30.00", 0}, {"", 0},           {" 1", 0},        {"1 ", 0},  {"inf", 0},    {"nan", 0},
        {"0x1p3", 0},    {"1e999", 0},      {"۱٫۵", 0},       {"abc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::toDouble(c.text), c.expected) << c.text;
}

// Cuts towards zero, so -2.5 gives -2. Finite values beyond the range are held at its ends, while
// NaN and infinity give 0. The range has to be tested before converting, because an out-of-range
// cast from double is undefined in C++.
TEST_F(StringExtTest, WholePart_DropsTheFractionAndStaysWithin64Bits) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const std::pair<double, std::int64_t> cases[] = {
        {1500.75, 1500},
        {-2.5, -2},
        {0, 0},
        {1e30, kMax},
        {-1e30, kMin},
        {9223372036854775808.0, kMax},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [value, whole] : cases) EXPECT_EQ(StringExt::wholePart(value), whole) << value;
}

}  // namespace
}  // namespace app
