/*
 * Checks how opening hours are read: ShopScheduleTime turns a start and an end text into
 * comparable numbers, and ShopSchedule groups such ranges under a day. The numbers are not decimal
 * hours, which matters to any code that compares them with a clock value.
 */
#include <gtest/gtest.h>

#include "core/ShopSchedule.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class ShopScheduleTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Minutes are placed after the decimal point as written: "08:30" gives 8.3, not 8.5, and "18:05"
// gives 18.05. Subtracting two of these values therefore does not give a duration. "8:5" gives
// 8.5. Text that does not form one such number, such as "08:30:00" or Persian digits, gives 0, the
// same as a missing time.
TEST_F(ShopScheduleTest, ScheduleTime_Table_ReadsHoursAndMinutesAsWritten) {
    struct Case {
        kit::JSON start;  // missing: no "start" key
        double expected;
    };
    const Case cases[] = {
        {kit::JSON("08:30"), 8.3},  {kit::JSON("18:05"), 18.05},
        {kit::JSON("24:00"), 24},   {kit::JSON("9"), 9},
        {kit::JSON("8:5"), 8.5},    {kit::JSON(""), 0},
        {kit::JSON("08:30:00"), 0}, {kit::JSON(), 0},
        {kit::JSON("۰۸:۳۰"), 0},    {kit::JSON(7), 7},
    };
    for (const auto& c : cases) {
        auto json = kit::JSON::object({{"end", c.start}});
        // The key is left out for the missing row, so the start covers an absent key while the end
        // covers a value that does not exist.
        if (c.start.exists()) json.set("start", c.start);
        const ShopScheduleTime range(json);
        EXPECT_EQ(range.start_float, c.expected) << c.start.compact();
        EXPECT_EQ(range.end_float, c.expected) << c.start.compact();
    }
}

// A range past midnight is neither swapped nor shifted by 24 hours: 22 to 2 stays as it is, so
// code that tests a time against it must handle an end below the start.
TEST_F(ShopScheduleTest, ScheduleTime_EndBeforeStart_KeepsBothAsComputed) {
    const ShopScheduleTime overnight(kit::JSON::object({{"start", "22:00"}, {"end", "02:00"}}));
    EXPECT_EQ(overnight.start_float, 22);
    EXPECT_EQ(overnight.end_float, 2);
    EXPECT_EQ(overnight.start, "22:00");
    EXPECT_EQ(overnight.end, "02:00");
}

TEST_F(ShopScheduleTest, ArrayFrom_OptionsFixture_ReadsDaysAndRanges) {
    const auto days = ShopSchedule::arrayFrom(
        support::fixture("get_options_v2-full.json").at("data.schedule_time.schedule_time"));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].day, 6);
    ASSERT_EQ(days[0].hours.size(), 2u);
    EXPECT_EQ(days[0].hours[1].start, "16:00");
    EXPECT_EQ(days[0].hours[1].end_float, 21.05);
    EXPECT_EQ(days[1].day, 0);
    EXPECT_EQ(days[1].hours.size(), 1u);
    EXPECT_EQ(days[2].day, 5);
    // A day without ranges stays in the list with empty hours.
    EXPECT_TRUE(days[2].hours.empty());
}

TEST_F(ShopScheduleTest, ArrayFrom_WrongKinds_GiveEmptyOrDefaultRecords) {
    const kit::JSON notLists[] = {kit::JSON(), kit::JSON::object({{"day", 1}}), kit::JSON("[{}]"),
                                  kit::JSON(nullptr)};
    for (const auto& value : notLists) {
        EXPECT_TRUE(ShopSchedule::arrayFrom(value).empty()) << value.compact();
        EXPECT_TRUE(ShopScheduleTime::arrayFrom(value).empty()) << value.compact();
    }
    // Hours given as text are ignored rather than parsed, and a number element becomes a default
    // record. In both, the missing day reads as 0, which cannot be told apart from a day sent as
    // 0.
    const auto days =
        ShopSchedule::arrayFrom(kit::JSON::array({kit::JSON::object({{"hours", "08:00"}}), kit::JSON(1)}));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, 0);
    EXPECT_TRUE(days[0].hours.empty());
    EXPECT_EQ(days[1].day, 0);
}

}  // namespace
}  // namespace app
