/*
 * Checks how LotteryModel and its LotteryUserModel entries are read from a server reply. Scalar
 * fields are converted to the type of the member whatever JSON type they arrive in, and fall back
 * to empty, zero or false. Lists behave differently: both arrayFrom functions, and the two list
 * members of a lottery, report an empty list as absent, so callers test for presence before they
 * use one.
 */
#include <gtest/gtest.h>

#include "core/LotteryModel.h"
#include "foundation/Testing.h"

namespace app {
namespace {

class LotteryModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Types are mixed on purpose to exercise conversion: the numeric id 12 becomes "12", the text
// "100" becomes the count 100, the score 30 becomes "30", and a win of "1" counts as true.
const char* kLottery = R"({
  "id": 12, "name": "قرعه کشی نوروز", "start_date": "2025-03-01 00:00:00", "end_date": "2025-03-20 23:59:59",
  "active": true, "total_codes": "100", "used_codes": 40, "unused_codes": 60,
  "leader_board": [
    {"id": "1", "user": "مریم", "ltid": "12", "total_score": 30, "win": false},
    {"id": "2", "user": "علی", "ltid": "12", "total_score": "25", "win": "1"}
  ],
  "winners": []
})";

TEST_F(LotteryModelTest, Init_FullLottery_ReadsEveryField) {
    const LotteryModel lottery(kit::JSON::parse(kLottery));
    EXPECT_EQ(lottery.id, "12");
    EXPECT_EQ(lottery.name, "قرعه کشی نوروز");
    EXPECT_EQ(lottery.start_date, "2025-03-01 00:00:00");
    EXPECT_EQ(lottery.end_date, "2025-03-20 23:59:59");
    EXPECT_TRUE(lottery.active);
    EXPECT_EQ(lottery.total_codes, 100);
    EXPECT_EQ(lottery.used_codes, 40);
    EXPECT_EQ(lottery.unused_codes, 60);
    // Fatal checks, because the lines below dereference the list and index into it.
    ASSERT_TRUE(lottery.leader_board);
    ASSERT_EQ(lottery.leader_board->size(), 2u);
    // Two dereferences are needed: one for the list, which may be absent, and one for the element,
    // which is itself held through a pointer.
    const auto& first = *(*lottery.leader_board)[0];
    EXPECT_EQ(first.id, "1");
    EXPECT_EQ(first.user, "مریم");
    EXPECT_EQ(first.ltid, "12");
    EXPECT_EQ(first.total_score, "30");
    EXPECT_FALSE(first.win);
    EXPECT_EQ((*lottery.leader_board)[1]->user, "علی");
    EXPECT_TRUE((*lottery.leader_board)[1]->win);
    EXPECT_FALSE(lottery.winners);  // an empty list is absent
}

// Text, a missing value, a list and an empty object end in the same state, so a lottery built from
// bad input cannot be told from an empty one.
TEST_F(LotteryModelTest, Init_NotAnObject_GivesAllDefaults) {
    for (const auto& value :
         {kit::JSON(""), kit::JSON(), kit::JSON::array({kit::JSON(1)}), kit::JSON::object({})}) {
        const LotteryModel lottery(value);
        EXPECT_EQ(lottery.id + lottery.name + lottery.start_date + lottery.end_date, "") << value.compact();
        EXPECT_FALSE(lottery.active);
        EXPECT_EQ(lottery.total_codes + lottery.used_codes + lottery.unused_codes, 0);
        EXPECT_FALSE(lottery.leader_board);
        EXPECT_FALSE(lottery.winners);
    }
}

// The list is absent for anything but a non-empty JSON array: a lone object is not wrapped into a
// list, and the text "[{}]" is not parsed. Elements are not filtered, so an array holding just the
// number 7 still yields one record.
TEST_F(LotteryModelTest, ArrayFrom_Table_AbsentUnlessSomethingWasRead) {
    struct Case {
        kit::JSON value;
        std::optional<std::size_t> count;
    };
    const Case cases[] = {
        {kit::JSON(), std::nullopt},
        {kit::JSON::parse("[]"), std::nullopt},
        {kit::JSON::object({{"id", "1"}}), std::nullopt},
        {kit::JSON("[{}]"), std::nullopt},
        {kit::JSON::array({kit::JSON::object({{"user", "a"}}), kit::JSON::object({{"user", "b"}})}), 2},
        {kit::JSON::array({kit::JSON(7)}), 1},
    };
    for (const auto& c : cases) {
        const auto users = LotteryUserModel::arrayFrom(c.value);
        const auto lotteries = LotteryModel::arrayFrom(c.value);
        // Presence is asserted first, so the block below dereferences both results only when the
        // row expects a count.
        ASSERT_EQ(users.has_value(), c.count.has_value()) << c.value.compact();
        ASSERT_EQ(lotteries.has_value(), c.count.has_value()) << c.value.compact();
        if (c.count) {
            EXPECT_EQ(users->size(), *c.count);
            EXPECT_EQ(lotteries->size(), *c.count);
        }
    }
    // Rows 4 and 5 are picked by position, so new rows belong at the end of the table. Row 4 shows
    // that order is kept, row 5 that a number element becomes a record of defaults.
    const auto ordered = LotteryUserModel::arrayFrom(cases[4].value);
    EXPECT_EQ((*ordered)[0]->user, "a");
    EXPECT_EQ((*ordered)[1]->user, "b");
    const auto defaults = LotteryUserModel::arrayFrom(cases[5].value);
    EXPECT_EQ((*defaults)[0]->user, "");
    EXPECT_FALSE((*defaults)[0]->win);
}

}  // namespace
}  // namespace app
