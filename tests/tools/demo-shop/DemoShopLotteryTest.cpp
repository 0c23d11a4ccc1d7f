#include <gtest/gtest.h>

#include <string>

#include "DemoShopFixture.h"
#include "core/CustomFieldModel.h"
#include "core/LotteryModel.h"
#include "core/LotteryUserModel.h"
#include "net/JSON.h"

namespace {

using namespace demo_shop_testing;

class DemoShopLotteryTest : public DemoShopFixture {};

TEST_F(DemoShopLotteryTest, Lotteries_ListBoardsAndFields_AsTheAppReadsThem) {
    const Answer answer = get("/zephlon/lotteries?user_id=0");
    ASSERT_EQ(answer.status, 200);
    const auto data = kit::JSON::parse(answer.raw)["data"];
    const auto lotteries = app::LotteryModel::arrayFrom(data["lotteries"]);
    ASSERT_TRUE(lotteries);
    ASSERT_EQ(lotteries->size(), 2u);
    const auto& running = *lotteries->front();
    EXPECT_EQ(running.id, "7");
    EXPECT_EQ(running.name, "قرعه‌کشی بزرگ نوروزی");
    EXPECT_TRUE(running.active);
    ASSERT_TRUE(running.leader_board);
    EXPECT_EQ(running.leader_board->size(), 5u);
    EXPECT_EQ(running.leader_board->front()->user, "مریم کاظمی");
    EXPECT_EQ(running.leader_board->front()->total_score, "42");
    EXPECT_FALSE(running.winners) << "an empty list reads as none";
    const auto& ended = *lotteries->back();
    EXPECT_FALSE(ended.active);
    ASSERT_TRUE(ended.winners);
    EXPECT_TRUE(ended.winners->front()->win);
    EXPECT_EQ(data["user_fields"].arrayValue().size(), 2u);
}

TEST_F(DemoShopLotteryTest, Lotteries_ForACustomer_FillTheFieldsWithTheCustomersValues) {
    const auto fields = app::CustomFieldModel::arrayFrom(
        kit::JSON::parse(get("/zephlon/lotteries?user_id=7").raw)["data"]["user_fields"]);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].value, "0012345678");
    EXPECT_EQ(fields[1].value, "تهران") << "from the billing address";
    const auto guest = app::CustomFieldModel::arrayFrom(
        kit::JSON::parse(get("/zephlon/lotteries?user_id=0").raw)["data"]["user_fields"]);
    ASSERT_EQ(guest.size(), 2u);
    EXPECT_EQ(guest[0].value, "");
}

TEST_F(DemoShopLotteryTest, Lottery_ById_IsAtTheTopLevelAndAnUnknownIdIs404) {
    const Answer answer = get("/zephlon/lotteries/5");
    ASSERT_EQ(answer.status, 200);
    const app::LotteryModel lottery(kit::JSON::parse(answer.raw)["lottery"]);
    EXPECT_EQ(lottery.name, "جشنواره پاییزه کتاب");
    ASSERT_TRUE(lottery.leader_board);
    EXPECT_EQ(lottery.leader_board->size(), 2u);

    const Answer missing = get("/zephlon/lotteries/99");
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body["errors"].is_array());
}

TEST_F(DemoShopLotteryTest, HomeLayout_LeaderBoardRow_CarriesTheLotterysTitleAndBoard) {
    const Json elements = get("/zephlon/get_options_v2").body["data"]["homepage_config"]["elements"];
    const Json lottery = get("/zephlon/lotteries/7").body["lottery"];
    int rows = 0;
    for (const Json& element : elements) {
        if (element["type"] != "lottery_leader_board") continue;
        ++rows;
        EXPECT_EQ(element["lottery_id"], "7");
        EXPECT_EQ(element["title"], lottery["name"]);
        EXPECT_EQ(element["leader_board"], lottery["leader_board"]);
    }
    EXPECT_EQ(rows, 1);
}

TEST_F(DemoShopLotteryTest, RegisterCode_NeedsACustomerAndACode) {
    struct Case {
        const char* user;
        const char* code;
        int status;
    };
    struct Outcome {
        Case c;
        bool registered;
    };
    for (const auto& [c, registered] :
         {Outcome{{"2", "NOROOZ-1404", 200}, true}, Outcome{{"2", "  ", 400}, false},
          Outcome{{"0", "NOROOZ-1404", 403}, false}, Outcome{{"2", "NOROOZ-1403", 200}, false}}) {
        SCOPED_TRACE(std::string(c.user) + " " + c.code);
        const Answer answer =
            postForm("/zephlon/lotteries/register_code", {{"user_id", c.user}, {"code", c.code}});
        EXPECT_EQ(answer.status, c.status) << answer.raw;
        EXPECT_EQ(answer.body["success"], registered);
        if (!registered) {
            EXPECT_TRUE(answer.body["data"]["error"].is_string());
        }
    }
}

}  // namespace
