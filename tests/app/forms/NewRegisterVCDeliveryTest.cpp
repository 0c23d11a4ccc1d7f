/*
 * Drives the checkout form's delivery rows against a local HTTP server and checks both what the
 * rows show and which requests were sent. Opening the form asks for the receive choices; their
 * reply presets a day and a slot, and that pair becomes the query for the send choices. Later
 * choices in the receive rows repeat the second half of this chain. Replies arrive asynchronously,
 * so the tests pump until a visible result appears before they assert. Server address and shop
 * switches sit in shared shop settings, which have to be in place before the form opens.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/NewRegisterVC.h"
#include "net/HTTPClient.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"

namespace {

using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

// The same constants register the replies and filter the recorded requests, so a path changed here
// stays consistent in both uses.
constexpr const char* kReceivePath = "/zephlon/checkout/receive_time";
constexpr const char* kSendPath = "/zephlon/checkout/send_time";

// List position and day_of_week differ on purpose: the second day has position 1 but day_of_week
// 0. The form's checkout_receiveDay holds the position, while the query carries day_of_week, so a
// mix-up of the two shows in the assertions. The days have two slots and one slot, which makes a
// refilled slot list easy to tell from the old one.
constexpr const char* kReceiveReply = R"({"data":{"options":[
  {"name":"شنبه","day_of_week":6,"times":[{"name":"صبح","form":"9","to":"12"},{"name":"عصر","form":"16","to":"21"}]},
  {"name":"یکشنبه","day_of_week":0,"times":[{"name":"ظهر","form":"12","to":"14"}]}]}})";

// Only the first day's name varies, so a test can tell by that name which reply reached the form.
// The second day has no times key at all, which exercises a send day without slots.
std::string sendReply(const std::string& firstDay) {
    return R"({"data":{"options":[{"name":")" + firstDay +
           R"(","day_of_week":1,"times":[{"name":"۸ تا ۱۰","form":"8","to":"10"}]},
             {"name":"سه‌شنبه","day_of_week":2}]}})";
}

class NewRegisterVCDeliveryTest : public ::testing::Test {
  protected:
    // Turns both delivery options on and points the settings at the local server before any form
    // exists, because opening the form already triggers the first request. Tests that need other
    // replies or switches override them before they call open().
    void SetUp() override {
        formtest::shop().ServerName = shop_.baseURL();
        formtest::shop().custom_checkout_fields.emplace();
        formtest::shop().time_to_receive_order_enable = true;
        formtest::shop().time_to_send_order_enable = true;
        shop_.route("GET", kReceivePath, {.body = kReceiveReply});
        shop_.route("GET", kSendPath, {.body = sendReply("دوشنبه")});
    }

    std::shared_ptr<app::NewRegisterVC> open() {
        return stage_.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    }
    // Looks the row up again on each call through the form the stage currently holds, so it
    // follows the newest form when a test opens several. An unknown tag or another row type is not
    // checked here, and callers dereference the result directly.
    std::shared_ptr<kit::PickerInlineRow> row(const char* tag) const {
        return stage_.form->form()->rowBy<kit::PickerInlineRow>(tag);
    }
    // Keeps the order of arrival, so index 0 is the request made on opening and index 1 the one
    // after the next real change. The result is a copy, hence waiting code calls it again on each
    // pump.
    std::vector<support::LoopbackShop::RecordedRequest> sent(const std::string& path) const {
        std::vector<support::LoopbackShop::RecordedRequest> found;
        for (const auto& request : shop_.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
    // The send day is the last link of the chain: once it shows the expected name, the receive
    // reply has been handled and the send reply has filled its rows. A row without a value
    // compares unequal, so the wait simply goes on.
    bool sendValueIs(const std::string& day) {
        return support::pumpUntil([&] { return row("row_shop_send_days")->value() == day; });
    }

    formtest::FormStage stage_;
    support::LoopbackShop shop_;
};

TEST_F(NewRegisterVCDeliveryTest, Open_BothOptionsOn_RunsTheWholeChain) {
    auto form = open();
    // After this wait the receive rows can be asserted without further pumping, since the send
    // request depended on their values.
    ASSERT_TRUE(sendValueIs("دوشنبه"));
    EXPECT_EQ(row("row_shop_receive_days")->options(), (std::vector<std::string>{"شنبه", "یکشنبه"}));
    EXPECT_EQ(row("row_shop_receive_days")->value(), "شنبه");
    EXPECT_EQ(row("row_shop_receive_time")->options(), (std::vector<std::string>{"صبح", "عصر"}));
    EXPECT_EQ(row("row_shop_receive_time")->value(), "صبح");
    EXPECT_EQ(row("row_shop_send_time")->value(), "۸ تا ۱۰");
    // These are zero-based positions in the option lists, not the shop's day numbers or hours.
    EXPECT_EQ(form->checkout_receiveDay, 0);
    EXPECT_EQ(form->checkout_receiveTime, 0);
    EXPECT_EQ(form->checkout_sendDay, 0);
    EXPECT_EQ(form->checkout_sendTime, 0);
    auto sends = sent(kSendPath);
    ASSERT_EQ(sends.size(), 1u);
    // The query describes the preset choice: first day with day_of_week 6, first slot from 9 to
    // 12. Comparing the whole map also rejects extra parameters.
    EXPECT_EQ(support::queryFields(sends[0].query),
              (std::map<std::string, std::string>{{"day_of_week", "6"}, {"from", "9"}, {"to", "12"}}));
    // The activity indicators are checked only after some more time has passed, not at the moment
    // the values appear.
    support::advance(1);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(row("row_shop_receive_days")->baseCell()));
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(row("row_shop_send_days")->baseCell()));
}

TEST_F(NewRegisterVCDeliveryTest, Choices_NewDayOrSameSlot_FetchOnlyOnARealChange) {
    auto form = open();
    ASSERT_TRUE(sendValueIs("دوشنبه"));
    // Setting the slot already shown must send nothing. A request caused by it would take index 1
    // and carry from=9, so the check for 16 below would fail.
    row("row_shop_receive_time")->setValue("صبح");
    row("row_shop_receive_time")->setValue("عصر");
    ASSERT_TRUE(support::pumpUntil([&] { return sent(kSendPath).size() == 2; }));
    EXPECT_EQ(form->checkout_receiveTime, 1);
    EXPECT_EQ(support::queryFields(sent(kSendPath)[1].query).at("from"), "16");
    // A new day puts the slot back to position 0, although position 1 was chosen before. The
    // second day has a single slot, so the old position would point past its list; the request
    // then carries day 0, from 12 to 14.
    row("row_shop_receive_days")->setValue("یکشنبه");
    ASSERT_TRUE(support::pumpUntil([&] { return sent(kSendPath).size() == 3; }));
    EXPECT_EQ(form->checkout_receiveDay, 1);
    EXPECT_EQ(form->checkout_receiveTime, 0);
    EXPECT_EQ(row("row_shop_receive_time")->options(), (std::vector<std::string>{"ظهر"}));
    EXPECT_EQ(support::queryFields(sent(kSendPath)[2].query),
              (std::map<std::string, std::string>{{"day_of_week", "0"}, {"from", "12"}, {"to", "14"}}));
    row("row_shop_send_days")->setValue("سه‌شنبه");
    // Position 1 is the day without times: the send slot position becomes absent rather than 0,
    // and the row shows an empty string.
    EXPECT_EQ(form->checkout_sendDay, 1);
    EXPECT_FALSE(form->checkout_sendTime) << "a day without slots";
    EXPECT_EQ(row("row_shop_send_time")->value(), "");
}

// Shops name their slots alike on every day; a new day still asks for the send choices of its own slot.
TEST_F(NewRegisterVCDeliveryTest, Choices_NewDayWithASlotOfTheSameName_FetchesTheSendChoicesForIt) {
    // Both days name their slot alike, but the hours differ (9 to 12 against 9:30 to 12:30). The
    // slot row's text therefore stays the same when the day changes, and only the query reveals
    // whether the new day's slot was used.
    shop_.route("GET", kReceivePath, {.body = R"({"data":{"options":[
      {"name":"شنبه","day_of_week":6,"times":[{"name":"۹ تا ۱۲","form":"9","to":"12"}]},
      {"name":"یکشنبه","day_of_week":0,"times":[{"name":"۹ تا ۱۲","form":"9:30","to":"12:30"}]}]}})"});
    auto form = open();
    ASSERT_TRUE(sendValueIs("دوشنبه"));
    ASSERT_EQ(sent(kSendPath).size(), 1u);
    row("row_shop_receive_days")->setValue("یکشنبه");
    ASSERT_TRUE(support::pumpUntil([&] { return sent(kSendPath).size() == 2; }));
    EXPECT_EQ(form->checkout_receiveDay, 1);
    EXPECT_EQ(form->checkout_receiveTime, 0);
    EXPECT_EQ(support::queryFields(sent(kSendPath)[1].query),
              (std::map<std::string, std::string>{{"day_of_week", "0"}, {"from", "9:30"}, {"to", "12:30"}}));
    row("row_shop_receive_days")->setValue("یکشنبه");
    // Time has to pass here, because a request that should not exist cannot be waited for; the
    // count is read once it would have had a chance to arrive.
    support::advance(1);
    EXPECT_EQ(sent(kSendPath).size(), 2u) << "the day already shown asks for nothing";
}

TEST_F(NewRegisterVCDeliveryTest, SendReply_OlderThanTheLatestReceiveChoice_IsDropped) {
    // Three replies for three requests: the one made on opening, a slow one for the evening slot,
    // and a fast one for the return to the morning slot. The 300 ms delay makes the second reply
    // arrive after the third.
    shop_.queue("GET", kSendPath, {.body = sendReply("دوشنبه")});
    shop_.queue("GET", kSendPath, {.body = sendReply("قدیم"), .delay = std::chrono::milliseconds(300)});
    shop_.queue("GET", kSendPath, {.body = sendReply("جدید")});
    auto form = open();
    ASSERT_TRUE(sendValueIs("دوشنبه"));
    row("row_shop_receive_time")->setValue("عصر");
    // The shop takes its queued replies in the order the requests reach it.
    ASSERT_TRUE(support::pumpUntil([&] { return sent(kSendPath).size() == 2; }));
    row("row_shop_receive_time")->setValue("صبح");
    ASSERT_TRUE(sendValueIs("جدید"));
    // The older reply comes last, and is handled without showing.
    ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
    EXPECT_EQ(row("row_shop_send_days")->value(), "جدید");
    EXPECT_EQ(sent(kSendPath).size(), 3u);
}

TEST_F(NewRegisterVCDeliveryTest, SendReply_SameFirstDay_RefreshesTheSlotsAndPositions) {
    shop_.queue("GET", kSendPath, {.body = sendReply("دوشنبه")});
    // The first day keeps its name but loses its slots, so the day row's value does not change. A
    // refresh that relied on that value changing would leave the old slot and position 0 behind.
    shop_.queue("GET", kSendPath,
                {.body = R"({"data":{"options":[{"name":"دوشنبه","day_of_week":1,"times":[]}]}})"});
    auto form = open();
    ASSERT_TRUE(sendValueIs("دوشنبه"));
    ASSERT_EQ(form->checkout_sendTime, 0);
    row("row_shop_receive_time")->setValue("عصر");
    // The wait is on the slot position, since the day's name is equal before and after and cannot
    // signal the second reply.
    ASSERT_TRUE(support::pumpUntil([&] { return !form->checkout_sendTime; }));
    EXPECT_TRUE(row("row_shop_send_time")->options().empty());
    EXPECT_EQ(row("row_shop_send_time")->value(), "");
}

// Each pass uses its own server, so its request counts start at zero and the fixture's server
// takes no part. The switches are set before the form of that pass opens.
TEST_F(NewRegisterVCDeliveryTest, Options_ByShopSwitches_MakeTheirRowsAndRequests) {
    struct Case {
        bool receive;
        bool send;
        std::vector<std::string> tags;
        std::size_t receiveRequests;
        std::size_t sendRequests;
    };
    for (const auto& c : {Case{false, true, {"row_shop_send_days", "row_shop_send_time"}, 0, 1},
                          Case{true, false, {"row_shop_receive_days", "row_shop_receive_time"}, 1, 0},
                          Case{false, false, {}, 0, 0}}) {
        support::LoopbackShop shop;
        shop.route("GET", kReceivePath, {.body = kReceiveReply});
        shop.route("GET", kSendPath, {.body = sendReply("دوشنبه")});
        formtest::shop().ServerName = shop.baseURL();
        formtest::shop().time_to_receive_order_enable = c.receive;
        formtest::shop().time_to_send_order_enable = c.send;
        auto form = open();
        std::vector<std::string> tags;
        // Tags are collected in form order, so the comparison checks the order of the rows as well
        // as their presence. Rows without a tag are skipped first.
        for (const auto& shown : form->form()->allRows())
            if (shown->tag() && shown->tag()->starts_with("row_shop_")) tags.push_back(*shown->tag());
        EXPECT_EQ(tags, c.tags);
        const std::size_t expected = c.receiveRequests + c.sendRequests;
        // The outcome of the wait is not asserted, because the counts below decide. With receiving
        // on, it also waits for the preset slot, the point after which an unwanted send request
        // would follow. With both off, the condition holds at once.
        support::pumpUntil([&] {
            return shop.requestCount() >= expected &&
                   (c.receive ? form->checkout_receiveTime.has_value() : true);
        });
        std::size_t receives = 0;
        std::size_t sends = 0;
        for (const auto& request : shop.requests()) {
            receives += request.path == kReceivePath;
            sends += request.path == kSendPath;
            if (request.path == kSendPath) {
                // The only case that sends has receiving off, so there is no chosen day to put
                // into the query.
                EXPECT_EQ(request.query.find("day_of_week"), std::string::npos);
            }
        }
        EXPECT_EQ(receives, c.receiveRequests);
        EXPECT_EQ(sends, c.sendRequests);
    }
}

// Two ways to end up without days: an error status, and a successful reply that has no options.
// Both leave the day unset and the form invalid; they differ in the activity indicator, which
// stays after the error and goes after the empty reply.
TEST_F(NewRegisterVCDeliveryTest, ReceiveReply_FailedOrWithoutDays_KeepsTheFormFromSaving) {
    struct Case {
        const char* name;
        support::LoopbackShop::Reply reply;
        bool indicatorStays;
    };
    for (const auto& c : {Case{"serverError", {.status = 500, .body = R"({"message":"x"})"}, true},
                          Case{"noOptions", {.body = R"({"data":{"status":"enable"}})"}, false}}) {
        support::LoopbackShop shop;
        shop.route("GET", kReceivePath, c.reply);
        formtest::shop().ServerName = shop.baseURL();
        auto form = open();
        ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 1; })) << c.name;
        // Bounded to 500 ms and not asserted, so a case in which the receive times never arrive
        // still goes on to the checks.
        support::pumpUntil([&] { return form->shop_receive_times.has_value(); },
                           std::chrono::milliseconds(500));
        support::advance(1);
        auto day = row("row_shop_receive_days");
        EXPECT_EQ(app::UIViewExt::hasActivityIndicatory(day->baseCell()), c.indicatorStays) << c.name;
        EXPECT_EQ(day->value().value_or(""), "") << c.name;
        EXPECT_FALSE(form->checkout_receiveDay) << c.name;
        EXPECT_FALSE(form->form()->validate().empty()) << c.name;
        // Sending is still switched on from SetUp, so a count of one shows that the send request
        // depends on a receive choice. The server counts requests on any path.
        EXPECT_EQ(shop.requestCount(), 1u) << c.name << ": no send request follows";
    }
}

TEST_F(NewRegisterVCDeliveryTest, Titles_WithoutShopCaptions_UseTheFallback) {
    // Without receive captions, both receive rows share one fallback text, including its trailing
    // space. The send rows take day_label and time_label from the model unchanged.
    formtest::shop().shop_receive_time.reset();
    app::ShopSendReceiveTimeModel send;
    send.day_label = "روز ارسال";
    send.time_label = "ساعت ارسال";
    formtest::shop().shop_send_time = send;
    auto form = open();
    EXPECT_EQ(stage_.title("row_shop_receive_days"), "زمان رجوع مسئول ");
    EXPECT_EQ(stage_.title("row_shop_receive_time"), "زمان رجوع مسئول ");
    EXPECT_EQ(stage_.title("row_shop_send_days"), "روز ارسال");
    EXPECT_EQ(stage_.title("row_shop_send_time"), "ساعت ارسال");
}

}  // namespace
