/*
 * Pins the text kit::NumberFormatter gives for numbers across styles, locales and settings. A
 * table covers the forms with a fresh formatter for each row; the tests after it change settings
 * between calls, copy a formatter, and check how the two fraction bounds and the current locale
 * act. Expected strings are compared exactly, including digits, separators and invisible direction
 * marks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "foundation/NumberFormatter.h"
#include "foundation/Testing.h"

namespace {

using kit::Locale;
using kit::NumberFormatter;
using Style = NumberFormatter::Style;

class NumberFormatterTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// One table row. An optional left unset means its setter is not called, so the default for the
// style and locale stays in force.
struct FormatCase {
    const char* name;
    Style style;
    const char* locale;
    // Keeps whole numbers and doubles apart up to the call: the row with 12.0 passes a double and
    // still expects no fraction.
    std::variant<std::int64_t, double> value;
    std::string expected;
    std::optional<int> minFraction = std::nullopt;
    std::optional<int> maxFraction = std::nullopt;
    // An empty string is a setting of its own, no symbol at all, while nullopt leaves the locale's
    // symbol, as in the row that expects "$3.50".
    std::optional<std::string> currencySymbol = std::nullopt;
    std::optional<bool> grouping = std::nullopt;
};

TEST_F(NumberFormatterTest, String_EachStyleAndLocale_GivesTheLocalesForm) {
    const FormatCase cases[] = {
        {"fa decimal groups with U+066C", Style::decimal, "fa_IR", std::int64_t{25000}, "۲۵٬۰۰۰"},
        {"fa decimal zero", Style::decimal, "fa_IR", std::int64_t{0}, "۰"},
        {"fa decimal fraction with U+066B", Style::decimal, "fa_IR", 12.3456, "۱۲٫۳۴۶", {}, 3},
        {"fa decimal default max is three", Style::decimal, "fa_IR", 12.3456, "۱۲٫۳۴۶"},
        {"fa decimal no trailing zeros", Style::decimal, "fa_IR", 12.5, "۱۲٫۵", {}, 3},
        {"fa decimal whole double", Style::decimal, "fa_IR", 12.0, "۱۲"},
        {"fa plain has no grouping", Style::none, "fa_IR", std::int64_t{1234567}, "۱۲۳۴۵۶۷"},
        {"fa plain uses the locale minus", Style::none, "fa_IR", std::int64_t{-42}, "\u200E\u2212۴۲"},
        {"fa plain rounds to whole", Style::none, "fa_IR", 2.5, "۲"},
        {"fa currency keeps its pattern mark",
         Style::currency,
         "fa_IR",
         std::int64_t{25000},
         "\u200E۲۵٬۰۰۰",
         {},
         0,
         ""},
        {"en decimal", Style::decimal, "en_US", std::int64_t{25000}, "25,000"},
        {"en decimal grouping off", Style::decimal, "en_US", std::int64_t{25000}, "25000", {}, {}, {}, false},
        {"en plain grouping on", Style::none, "en_US", std::int64_t{25000}, "25,000", {}, {}, {}, true},
        {"en currency empty symbol", Style::currency, "en_US", std::int64_t{25000}, "25,000", {}, 0, ""},
        {"en currency own symbol", Style::currency, "en_US", std::int64_t{25000}, "£25,000", {}, 0, "£"},
        {"en currency default digits", Style::currency, "en_US", 3.5, "$3.50"},
        {"half-even down", Style::decimal, "en_US", 0.125, "0.12", {}, 2},
        {"half-even up", Style::decimal, "en_US", 0.375, "0.38", {}, 2},
        {"half-even whole", Style::none, "en_US", 3.5, "4"},
        {"neutral four digits", Style::none, "en_US_POSIX", 35.7, "35.7000", 4, 4},
        {"neutral four digits rounds", Style::none, "en_US_POSIX", 51.41236, "51.4124", 4, 4},
        {"neutral four digits negative", Style::none, "en_US_POSIX", -51.4, "-51.4000", 4, 4},
        {"neutral large has no grouping", Style::none, "en_US_POSIX", 1234567.0, "1234567.0000", 4, 4},
    };
    for (const auto& c : cases) {
        NumberFormatter formatter(c.style);
        // Set ahead of the row's own settings, so that these are laid over the locale's defaults.
        formatter.setLocale(Locale(c.locale));
        if (c.minFraction) formatter.setMinimumFractionDigits(*c.minFraction);
        if (c.maxFraction) formatter.setMaximumFractionDigits(*c.maxFraction);
        if (c.currencySymbol) formatter.setCurrencySymbol(*c.currencySymbol);
        if (c.grouping) formatter.setUsesGroupingSeparator(*c.grouping);
        // The generic lambda receives the type the variant holds, so an integer is not turned into
        // a double on the way.
        const std::string got = std::visit([&](auto v) { return formatter.string(v); }, c.value);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(NumberFormatterTest, SettingChangedAfterUse_NextStringFollowsIt) {
    NumberFormatter formatter(Style::decimal);
    formatter.setLocale(Locale("fa_IR"));
    EXPECT_EQ(formatter.string(25000), "۲۵٬۰۰۰");
    formatter.setLocale(Locale("en_US"));
    EXPECT_EQ(formatter.string(25000), "25,000");
    formatter.setUsesGroupingSeparator(false);
    EXPECT_EQ(formatter.string(25000), "25000");
    formatter.setMaximumFractionDigits(1);
    // 1.25 is an exact tie, so one fraction digit gives the even 1.2.
    EXPECT_EQ(formatter.string(1.25), "1.2");
    formatter.setNumberStyle(Style::currency);
    formatter.setCurrencySymbol("");
    // The limit of one fraction digit set above outlives the change of style; the currency default
    // of two digits would give 1.25.
    EXPECT_EQ(formatter.string(1.25), "1.2");
}

TEST_F(NumberFormatterTest, Copy_ChangingTheCopyLeavesTheOriginal) {
    NumberFormatter original(Style::decimal);
    original.setLocale(Locale("fa_IR"));
    // Formats once before the copy, so that anything built on first use already exists and would
    // show if the two objects shared it.
    EXPECT_EQ(original.string(7), "۷");
    NumberFormatter copy = original;
    copy.setLocale(Locale("en_US"));
    EXPECT_EQ(copy.string(7), "7");
    EXPECT_EQ(original.string(7), "۷");
}

TEST_F(NumberFormatterTest, FractionDigits_LastSetBoundWins) {
    NumberFormatter formatter(Style::decimal);
    formatter.setLocale(Locale("en_US"));
    EXPECT_EQ(formatter.minimumFractionDigits(), 0);
    EXPECT_EQ(formatter.maximumFractionDigits(), 3);
    formatter.setMaximumFractionDigits(1);
    // A minimum of 3 crosses the maximum of 1, so the maximum is raised to 3 and 1.5 prints as
    // 1.500.
    formatter.setMinimumFractionDigits(3);
    EXPECT_EQ(formatter.maximumFractionDigits(), 3);
    EXPECT_EQ(formatter.string(1.5), "1.500");
    // Now the maximum crosses the minimum and pulls it down to 0; 1.5 is then a tie that rounds to
    // the even 2.
    formatter.setMaximumFractionDigits(0);
    EXPECT_EQ(formatter.minimumFractionDigits(), 0);
    EXPECT_EQ(formatter.string(1.5), "2");
}

TEST_F(NumberFormatterTest, DefaultLocale_IsTheCurrentOne) {
    Locale::setCurrent(Locale("fa_IR"));
    // A new formatter is built after each change of locale, so the test says nothing about one
    // that already existed when the locale changed.
    EXPECT_EQ(NumberFormatter(Style::decimal).string(1000), "۱٬۰۰۰");
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(NumberFormatter(Style::decimal).string(1000), "1,000");
}

}  // namespace
