// The demo shop's order history, repay and push messages, over real HTTP on loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;

class DemoShopOrdersTest : public DemoShopFixture {};

TEST_F(DemoShopOrdersTest, CustomerOrders_ListsOwnOrdersNewestFirst) {
    const Answer answer = get("/zephlon/customers/7/orders");
    ASSERT_EQ(answer.status, 200);
    std::vector<int> ids;
    for (const Json& order : answer.body["orders"]) ids.push_back(order["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{4058, 4057, 4056}));
    const Json& files = answer.body["orders"][2]["line_items"][0]["download_files"];
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]["url"], shop_->baseURL() + "downloads/shahnameh-1.mp3");
    EXPECT_EQ(get("/zephlon/customers/999/orders").status, 404);
    EXPECT_EQ(get("/zephlon/customers/7/orders", {}).status, 401) << "credentials are required";
}

TEST_F(DemoShopOrdersTest, OrderPaymentURL_GivesABankAddressOnlyForAnUnpaidOrder) {
    const struct {
        const char* order;
        bool success;
    } cases[] = {{"4057", true}, {"4058", false}, {"4056", false}, {"9999", false}, {"abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const Answer answer = postForm("/zephlon/get_order_payment_url", {{"order_id", c.order}});
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body["success"], c.success);
        if (c.success) {
            EXPECT_EQ(answer.body["data"]["pay_url"], shop_->baseURL() + "pay/" + c.order);
        }
    }
}

TEST_F(DemoShopOrdersTest, Notifications_ByUseridAndPage_PagesOwnOrPublicMessages) {
    const struct {
        const char* query;
        std::size_t count;
        const char* firstHeading;
    } cases[] = {
        {"page=1&count=10&userid=7", 10, "سفارش شما ارسال شد"},
        {"page=2&count=10&userid=7", 1, "معرفی به دوستان"},
        {"page=3&count=10&userid=7", 0, ""},
        {"page=1&count=10&userid=-1", 0, ""},
        {"page=1&count=10", 10, "حراج پایان فصل"},
        {"page=2&count=10", 2, "پشتیبانی تلفنی"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const Answer answer = get(std::string("/zephlon/display_notifications?") + c.query);
        ASSERT_EQ(answer.status, 200);
        const Json& data = answer.body["data"];
        ASSERT_TRUE(data.is_array());
        EXPECT_EQ(data.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(data[0]["headings"], c.firstHeading);
            EXPECT_FALSE(data[0].contains("userid"));
        }
    }
}

}  // namespace
