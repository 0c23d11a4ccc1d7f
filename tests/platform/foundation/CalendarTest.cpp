/*
 * Reads single fields of one fixed instant through different calendars and zones. A Calendar takes
 * its zone at construction or from setTimeZone(), and component() turns the absolute seconds of a
 * Date into a local field. The later tests cover the process-wide current zone, a zone changed
 * after use, and a date that is not finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Calendar.h"
#include "foundation/Testing.h"

namespace {

using kit::Calendar;
using kit::Date;
using kit::TimeZone;
using C = Calendar::Component;

// 2025-03-21 10:05:00 in Tehran, a Friday.
constexpr double kFriday = 1742538900;

class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(CalendarTest, Component_InCalendarAndZone_GivesTheLocalField) {
    struct Case {
        Calendar::Identifier identifier;
        const char* zone;
        C component;
        int value;
    } cases[] = {
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::year, 2025},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::month, 3},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::day, 21},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::hour, 10},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::minute, 5},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::second, 0},
        {Calendar::Identifier::gregorian, "Asia/Tehran", C::weekday, 6},
        {Calendar::Identifier::gregorian, "UTC", C::hour, 6},
        {Calendar::Identifier::gregorian, "UTC", C::minute, 35},
        {Calendar::Identifier::persian, "Asia/Tehran", C::year, 1404},
        {Calendar::Identifier::persian, "Asia/Tehran", C::month, 1},
        {Calendar::Identifier::persian, "Asia/Tehran", C::day, 1},
        {Calendar::Identifier::persian, "Asia/Tehran", C::weekday, 6},
    };
    // The same instant is 10:05 in Tehran and 06:35 in UTC, so hour and minute both move with the
    // half-hour offset. The weekday is 6 in both calendars, since it does not depend on how years
    // and months are counted.
    for (const auto& c : cases) {
        Calendar calendar(c.identifier, TimeZone(c.zone));
        EXPECT_EQ(calendar.component(c.component, Date{kFriday}), c.value)
            << Calendar::keyword(c.identifier) << " " << c.zone << " " << static_cast<int>(c.component);
    }
}

TEST_F(CalendarTest, Weekday_RunsFromSundayOneToSaturdaySeven) {
    Calendar calendar(Calendar::Identifier::gregorian, TimeZone("Asia/Tehran"));
    const int expected[] = {6, 7, 1, 2, 3, 4, 5, 6};  // Friday 2025-03-21 onwards
    // Eight days take the number through its wrap from 7 to 1 and back to 6. Adding 86400 seconds
    // keeps the local time at 10:05 because Tehran's offset does not change in that week.
    for (int day = 0; day < 8; ++day) {
        EXPECT_EQ(calendar.component(C::weekday, Date{kFriday + day * 86400.0}), expected[day]) << day;
    }
}

TEST_F(CalendarTest, Current_IsGregorianInTheCurrentZone) {
    TimeZone::setCurrent(TimeZone("UTC"));
    auto calendar = Calendar::current();
    EXPECT_EQ(calendar.identifier(), Calendar::Identifier::gregorian);
    EXPECT_EQ(calendar.timeZone(), TimeZone("UTC"));
    EXPECT_EQ(calendar.component(C::hour, Date{kFriday}), 6);
}

TEST_F(CalendarTest, SetTimeZone_AfterUse_NextComponentFollowsIt) {
    Calendar calendar(Calendar::Identifier::gregorian, TimeZone("UTC"));
    // The calendar is used in UTC first, so that anything kept from this call would show as a
    // stale 6 after the zone changes.
    EXPECT_EQ(calendar.component(C::hour, Date{kFriday}), 6);
    calendar.setTimeZone(TimeZone("Asia/Tehran"));
    EXPECT_EQ(calendar.component(C::hour, Date{kFriday}), 10);
}

TEST_F(CalendarTest, Component_NonFiniteDate_GivesMinusOne) {
    // -1 lies outside the weekday range of 1 to 7, so it cannot be taken for a day.
    EXPECT_EQ(Calendar::current().component(C::weekday, Date{std::nan("")}), -1);
}

}  // namespace
