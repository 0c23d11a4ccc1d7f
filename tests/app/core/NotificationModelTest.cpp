/*
 * Checks that NotificationModel::parse turns a messages reply into an ordered list, and gives no
 * list at all when there is nothing to read.
 */
#include <gtest/gtest.h>

#include "core/NotificationModel.h"
#include "foundation/Testing.h"

namespace app {
namespace {

class NotificationModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The second entry leaves out its heading and time, which become an empty text and 0 without
// dropping the entry. Ids end up as text whether sent as 9001 or "9002".
TEST_F(NotificationModelTest, Parse_MessagesReply_ReadsEachEntryInOrder) {
    const auto list = NotificationModel::parse(kit::JSON::parse(R"([
        {"id": 9001, "headings": "تخفیف ویژه", "contents": "امروز ۲۰٪ تخفیف", "notification_time": 1710000000},
        {"id": "9002", "contents": "سفارش شما ارسال شد"}
    ])"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].id, "9001");
    EXPECT_EQ((*list)[0].headings, "تخفیف ویژه");
    EXPECT_EQ((*list)[0].contents, "امروز ۲۰٪ تخفیف");
    EXPECT_EQ((*list)[0].notification_time, 1710000000);
    EXPECT_EQ((*list)[1].id, "9002");
    EXPECT_EQ((*list)[1].headings, "");
    EXPECT_EQ((*list)[1].notification_time, 0);
}

// An empty array gives the same result as a wrong kind of value, so callers cannot tell "no
// messages" from a malformed reply.
TEST_F(NotificationModelTest, Parse_NotAListOrEmpty_GivesNone) {
    for (const auto& value :
         {kit::JSON(), kit::JSON::parse("[]"), kit::JSON::object({{"id", 1}}), kit::JSON("x")}) {
        EXPECT_FALSE(NotificationModel::parse(value)) << value.compact();
    }
}

}  // namespace
}  // namespace app
