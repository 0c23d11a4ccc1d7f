/*
 * Turns instants into text and text back into instants with a pattern, locale, calendar and zone
 * set on each formatter. Two helpers give the two sides of a conversion: ASCII digits in the
 * Gregorian calendar, and Persian digits in the Persian one. A Date holds seconds and no zone, so
 * it can pass between formatters and reads differently in each zone. Parsing is strict and gives
 * an empty optional on a mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/DateFormatter.h"
#include "foundation/Testing.h"

namespace {

using kit::Calendar;
using kit::Date;
using kit::DateFormatter;
using kit::Locale;
using kit::TimeZone;

// 2025-03-21 10:05:00 in Tehran (UTC+03:30), the first day of 1404 in the Persian calendar.
constexpr double kNowruz1404 = 1742538900;

class DateFormatterTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Sets no calendar, so the Gregorian default applies; the POSIX locale supplies ASCII digits
    // whatever the current locale is.
    static DateFormatter serverFormat(const char* zone = "Asia/Tehran") {
        DateFormatter formatter;
        formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
        formatter.setLocale(Locale("en_US_POSIX"));
        formatter.setTimeZone(TimeZone(zone));
        return formatter;
    }
    // Locale and calendar are separate settings: fa_IR alone changes the digits but leaves the
    // year 2025.
    static DateFormatter persianFormat(const char* zone = "Asia/Tehran") {
        DateFormatter formatter;
        formatter.setDateFormat("yyyy/MM/dd HH:mm");
        formatter.setLocale(Locale("fa_IR"));
        formatter.setCalendar(Calendar::Identifier::persian);
        formatter.setTimeZone(TimeZone(zone));
        return formatter;
    }
};

TEST_F(DateFormatterTest, ServerTextToPersianText_UsesPersianCalendarAndDigits) {
    auto moment = serverFormat().date("2025-03-21 10:05:00");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->timeIntervalSince1970, kNowruz1404);
    EXPECT_EQ(persianFormat().string(*moment), "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵");
}

TEST_F(DateFormatterTest, String_PersianCalendar_GivesThePersianDateInTheZone) {
    struct Case {
        double seconds;
        const char* zone;
        std::string expected;
    } cases[] = {
        {kNowruz1404, "Asia/Tehran", "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵"},
        {kNowruz1404 + 59.9, "Asia/Tehran", "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵"},  // seconds dropped, not rounded
        {kNowruz1404, "UTC", "۱۴۰۴/۰۱/۰۱ ۰۶:۳۵"},
        {kNowruz1404 - 86400, "Asia/Tehran", "۱۴۰۳/۱۲/۳۰ ۱۰:۰۵"},  // 1403 is a leap year
        {kNowruz1404 + 14 * 3600, "Asia/Tehran", "۱۴۰۴/۰۱/۰۲ ۰۰:۰۵"},
    };
    // Fourteen hours after 10:05 is 00:05 on the next local day, and 3:30 back for UTC gives 06:35
    // on the same day. The day before the new year is day 30 of month 12, which exists only in
    // leap years.
    for (const auto& c : cases) {
        EXPECT_EQ(persianFormat(c.zone).string(Date{c.seconds}), c.expected) << c.seconds << " " << c.zone;
    }
}

TEST_F(DateFormatterTest, Date_Strict_RefusesWhatThePatternDoesNotAccountFor) {
    // Some of these have the right shape but name no real time, such as month 13 or hour 24;
    // others have good values in the wrong shape, such as one digit where the pattern has two
    // letters.
    const char* refused[] = {
        "2025-03-21 10:05",      // no seconds
        "2025-03-21 10:05:00x",  // trailing text
        "2025-03-21 10:05:00 ",
        "2025-03-21",
        "",
        "2025-02-30 10:00:00",  // no such day
        "2025-13-01 00:00:00",
        "2025-03-21 24:00:00",
        "2025/03/21 10:05:00",
        "2025-03-21T10:05:00",
        "garbage",
        "2025-03-21  10:05:00",  // ICU alone skips extra blanks and takes any number of digits
        " 2025-03-21 10:05:00",
        "2025-3-21 10:05:00",
        "2025-03-21 1:05:00",
        "12025-03-21 10:05:00",
        "۲۰۲۵-۰۳-۲۱ ۱۰:۰۵:۰۰",  // not the locale's digits
    };
    const auto formatter = serverFormat();
    for (const char* text : refused) EXPECT_FALSE(formatter.date(text)) << "\"" << text << "\"";
}

TEST_F(DateFormatterTest, Date_OtherPatterns_ShapeFollowsTheirLetters) {
    struct Case {
        const char* pattern;
        const char* locale;
        const char* text;
        bool reads;
    };
    // Repeated numeric letters fix the number of digits, so MM refuses a lone 1, while single
    // letters are looser: d/M/y reads both 1/3/2025 and 21/03/2025. Text in single quotes must
    // match as it stands, and two quotes in a row stand for one. For yyyyMMdd the seven digits of
    // 2025321 are one short of eight.
    const Case cases[] = {
        {"yyyy/MM/dd HH:mm", "fa_IR", "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵", true},
        {"yyyy/MM/dd HH:mm", "fa_IR", "۱۴۰۴/۱/۰۱ ۱۰:۰۵", false},
        {"d/M/y", "en_US_POSIX", "1/3/2025", true},
        {"d/M/y", "en_US_POSIX", "21/03/2025", true},
        {"d/M/y", "en_US_POSIX", "/3/2025", false},
        {"yyyy-MM-dd'T'HH:mm:ss", "en_US_POSIX", "2025-03-21T10:05:00", true},
        {"yyyy-MM-dd'T'HH:mm:ss", "en_US_POSIX", "2025-03-21 10:05:00", false},
        {"HH 'o''clock'", "en_US_POSIX", "10 o'clock", true},
        {"yyyyMMdd", "en_US_POSIX", "20250321", true},
        {"yyyyMMdd", "en_US_POSIX", "2025321", false},
        {"dd MMM yyyy", "en_US_POSIX", "21 Mar 2025", true},  // a month name: ICU reads it alone
    };
    for (const auto& c : cases) {
        DateFormatter formatter;
        formatter.setDateFormat(c.pattern);
        formatter.setLocale(Locale(c.locale));
        // Makes 1404 a Persian year; the calendar does not follow from the locale.
        if (std::string(c.locale) == "fa_IR") formatter.setCalendar(Calendar::Identifier::persian);
        EXPECT_EQ(formatter.date(c.text).has_value(), c.reads) << c.pattern << " \"" << c.text << "\"";
    }
}

TEST_F(DateFormatterTest, Date_ReadsInTheFormattersZone) {
    auto tehran = serverFormat("Asia/Tehran").date("2025-03-21 10:05:00");
    auto utc = serverFormat("UTC").date("2025-03-21 10:05:00");
    ASSERT_TRUE(tehran && utc);
    // Tehran is ahead of UTC, so the same clock reading comes 12,600 seconds earlier there.
    EXPECT_EQ(utc->timeIntervalSince1970 - tehran->timeIntervalSince1970, 3.5 * 3600);
}

TEST_F(DateFormatterTest, SettingChangedAfterUse_NextCallFollowsIt) {
    auto formatter = persianFormat();
    // The formatter is used before its settings change, so anything kept from an earlier call
    // would show in the later texts.
    EXPECT_EQ(formatter.string(Date{kNowruz1404}), "۱۴۰۴/۰۱/۰۱ ۱۰:۰۵");
    formatter.setCalendar(Calendar::Identifier::gregorian);
    EXPECT_EQ(formatter.string(Date{kNowruz1404}), "۲۰۲۵/۰۳/۲۱ ۱۰:۰۵");
    formatter.setLocale(Locale("en_US_POSIX"));
    EXPECT_EQ(formatter.string(Date{kNowruz1404}), "2025/03/21 10:05");
    formatter.setDateFormat("HH:mm:ss");
    formatter.setTimeZone(TimeZone("UTC"));
    EXPECT_EQ(formatter.string(Date{kNowruz1404}), "06:35:00");
}

TEST_F(DateFormatterTest, Defaults_ComeFromTheCurrentLocaleAndZone) {
    Locale::setCurrent(Locale("fa_IR"));
    TimeZone::setCurrent(TimeZone("UTC"));
    // Made after the current locale and zone are set. The digits follow fa_IR, yet the calendar
    // stays Gregorian.
    DateFormatter formatter;
    formatter.setDateFormat("HH:mm");
    EXPECT_EQ(formatter.calendar(), Calendar::Identifier::gregorian);
    EXPECT_EQ(formatter.string(Date{kNowruz1404}), "۰۶:۳۵");
}

TEST_F(DateFormatterTest, String_NonFiniteDate_GivesEmptyText) {
    // NaN and infinity name no moment, so there is no date to write.
    EXPECT_EQ(persianFormat().string(Date{std::nan("")}), "");
    EXPECT_EQ(persianFormat().string(Date{INFINITY}), "");
}

}  // namespace
