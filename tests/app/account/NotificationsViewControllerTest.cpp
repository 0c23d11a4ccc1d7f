// The push-messages list against a real shop on loopback: the query per segment, paging by the trigger
// row, the retry timeline on the manual clock and the replies that arrive after a segment switch.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrdersTestSupport.h"
#include "account/NotificationsViewController.h"
#include "support/QueryFields.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using support::LoopbackShop;

constexpr const char* kPath = "zephlon/display_notifications";

// A page of `count` messages numbered from `first`.
LoopbackShop::Reply page(int first, int count, std::chrono::milliseconds delay = {}) {
    std::string data;
    // The comma goes before each message but the first. A count of 0 skips the loop and gives an
    // empty data list, the page that ends paging; page(11, 3) gives ids 11, 12 and 13.
    for (int i = first; i < first + count; ++i) {
        if (!data.empty()) data += ",";
        data += R"({"id":")" + std::to_string(i) + R"(","headings":"پیام شماره )" + std::to_string(i) +
                R"(","contents":"تخفیف ویژه آخر هفته برای کتاب های شعر","notification_time":1710580000})";
    }
    return {.body = R"({"success":true,"data":[)" + data + "]}", .delay = delay};
}

LoopbackShop::Reply failure(std::chrono::milliseconds delay = {}) {
    return {.status = 500, .body = R"({"errors":[{"message":"down"}]})", .delay = delay};
}

class NotificationsViewControllerTest : public orderstest::ScreenFixture {
  protected:
    // Returns with the first replies already in, so tests that must act before or between replies
    // build the screen themselves. It has to return void because ASSERT_TRUE leaves the function
    // with a plain return.
    void open() {
        screen = std::dynamic_pointer_cast<NotificationsViewController>(
            MyUIViewController::storyboardInstance(NotificationsViewController::kStoryboard));
        ASSERT_TRUE(screen);
        show(screen);
        waitForReplies();
    }
    std::shared_ptr<kit::UITableView> table() const { return screen->tableView.lock(); }
    std::vector<std::map<std::string, std::string>> queries() const {
        std::vector<std::map<std::string, std::string>> all;
        for (const auto& request : shop->requests()) all.push_back(support::queryFields(request.query));
        return all;
    }
    // A request without a page field is listed as "?", so it fails the comparison visibly instead
    // of throwing from at().
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& query : queries()) pages.push_back(query.count("page") ? query.at("page") : "?");
        return pages;
    }
    // The container can still be unset before a page has arrived; that reads as zero messages.
    std::size_t shown() const {
        return screen->NotificationContainer ? screen->NotificationContainer->size() : 0;
    }
    // The last offset is content height less visible height, held at 0 for a short list: 300
    // points of content in a 500 point table would otherwise give -200. Settling brings the last
    // rows on screen, which may ask for a page, and the wait then takes in its reply.
    void scrollToEnd() {
        table()->setContentOffset(
            {0, std::max<kit::CGFloat>(0, table()->contentSize().height - table()->bounds().size.height)});
        settle();
        waitForReplies();
    }
    // Does not wait for replies, so a caller can look at the list between the switch and the new
    // segment's answer.
    void switchTo(int segment) {
        ASSERT_EQ(screen->public_private_button.lock()->simulateSelect(segment), std::nullopt);
        settle();
    }

    std::shared_ptr<NotificationsViewController> screen;
};

TEST_F(NotificationsViewControllerTest, Storyboard_InitialSceneIsTheList) {
    auto list = MyUIViewController::storyboardInstance(NotificationsViewController::kStoryboard);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->className(), "NotificationsViewController");
}

TEST_F(NotificationsViewControllerTest, Query_BySegmentAndCustomer_SendsUseridOnlyForTheOwnSegment) {
    const struct {
        const char* name;
        std::int64_t customer;
        int segment;
        // None means the field must be missing from the query, which differs from the "-1" sent
        // for a guest.
        std::optional<std::string> userid;
    } cases[] = {
        {"signed in, own messages", 7, 0, "7"},
        {"guest, own messages", 0, 0, "-1"},
        {"signed in, public messages", 7, 1, std::nullopt},
        {"guest, public messages", 0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs these once per test, so each case restarts the fixture by hand. The
        // customer id and the route come after that and before open, because the first request
        // already depends on both.
        TearDown();
        SetUp();
        currentCustomer().id = c.customer;
        shop->route("GET", kPath, page(1, 2));
        open();
        if (c.segment != 0) {
            switchTo(c.segment);
            waitForReplies();
        }
        // Opening always asks for the own segment first, so in the public cases the request to
        // check is the last one.
        const auto query = queries().back();
        EXPECT_EQ(query.at("page"), "1");
        EXPECT_EQ(query.at("count"), "10");
        EXPECT_EQ(query.count("userid") ? std::optional<std::string>(query.at("userid")) : std::nullopt,
                  c.userid);
        EXPECT_EQ(shown(), 2u);
    }
}

TEST_F(NotificationsViewControllerTest, Open_ShowsTitleRowsAndDropsTheOverlay) {
    shop->route("GET", kPath, page(1, 3));
    open();
    EXPECT_EQ(screen->navigationItem()->title(), "لیست پیام ها");
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(screen->view()));
    ASSERT_EQ(table()->numberOfRows(0), 3);
    // Row 1 is the second message, and numbering starts at 1, so its title carries the number 2.
    auto cell = std::dynamic_pointer_cast<NotificationsListTableCell>(
        table()->cellForRow(kit::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lbl_title.lock()->text(), "پیام شماره 2");
    EXPECT_EQ(cell->lbl_content.lock()->text(), "تخفیف ویژه آخر هفته برای کتاب های شعر");
    EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::singleLine);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"})) << "fewer than four rows never page";
    EXPECT_EQ(screen->view()->backgroundColor(), kit::HexColor::color("#F6F7F2"));
    EXPECT_EQ(screen->view()->tintColor(), kit::UIColor::white());
    screen->viewWillDisappear(false);
    EXPECT_EQ(screen->navigationItem()->title(), "");
}

TEST_F(NotificationsViewControllerTest, Paging_ByTriggerRow_AsksEachPageOnceAndStopsAtAnEmptyOne) {
    // Queued replies are used up in order before the standing route answers. The screen gets ten
    // messages, then three, 13 in all, and an empty page for whatever it asks after that.
    shop->queue("GET", kPath, page(1, 10));
    shop->queue("GET", kPath, page(11, 3));
    shop->route("GET", kPath, page(0, 0));
    open();
    // Rows up to index 6 are on screen at once, so page 2 follows the first page by itself.
    ASSERT_TRUE(support::pumpUntil([&] { return shown() == 13; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    scrollToEnd();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    // The page field names the next page to load: two pages with rows moved it from 1 to 3, and
    // the empty third left it there. An equal requestedPage marks that page as already sent.
    EXPECT_EQ(screen->page, 3);
    EXPECT_EQ(screen->requestedPage, 3);
    // Going to the top and back makes the trigger row appear again each time, which must not send
    // page 3 once more.
    for (int i = 0; i < 3; ++i) {
        table()->setContentOffset({0, 0});
        settle();
        scrollToEnd();
    }
    EXPECT_EQ(pagesAsked().size(), 3u) << "the end of the list asks nothing more";
    EXPECT_EQ(shown(), 13u);
}

TEST_F(NotificationsViewControllerTest, EmptyFirstPage_ShowsTheEmptyStateAndAsksNoMore) {
    // The data key is missing altogether, and the screen treats that as an empty page, not as a
    // failure.
    shop->route("GET", kPath, {.body = R"({"success":true})"});
    open();
    EXPECT_EQ(table()->numberOfRows(0), 0);
    EXPECT_NE(table()->backgroundView(), nullptr);
    EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::none);
    // Twenty seconds exceed the three retry waits together (4 + 6 + 8 = 18), so a retry wrongly
    // set for an empty page would show up in the count.
    kit::RunLoop::main().advance(20);
    settle();
    EXPECT_EQ(shop->requestCount(), 1u);
}

TEST_F(NotificationsViewControllerTest, Failures_RepeatAfterFourSixAndEightSecondsThenStop) {
    shop->route("GET", kPath, failure());
    screen = std::dynamic_pointer_cast<NotificationsViewController>(
        MyUIViewController::storyboardInstance(NotificationsViewController::kStoryboard));
    show(screen);
    deliver();
    // Waits are relative to the previous step. 3.9 s falls short of the first retry and 0.2 s more
    // passes 4 s, giving request 2. Then 5.8 and 0.2 reach 6 s for request 3, and 7.8 and 0.2
    // reach 8 s for request 4. The last 30 s show that no fifth request follows.
    const struct {
        double wait;
        std::size_t requests;
    } timeline[] = {{3.9, 1}, {0.2, 2}, {5.8, 2}, {0.2, 3}, {7.8, 3}, {0.2, 4}, {30, 4}};
    for (const auto& step : timeline) {
        kit::RunLoop::main().advance(step.wait);
        settle();
        // The failed reply has to be taken in before the clock moves again, since the next retry
        // is timed from it.
        deliver();
        EXPECT_EQ(shop->requestCount(), step.requests) << "after " << step.wait << " s more";
    }
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "1", "1"}));
    EXPECT_EQ(screen->requestedPage, 0) << "the failed page counts as not sent";

    shop->route("GET", kPath, page(1, 2));
    switchTo(1);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(screen->view())) << "a switch loads without the overlay";
    waitForReplies();
    // One failure takes retry from 1 to 2, so 1 here means the new segment has its full set of
    // attempts again after the earlier one used them up.
    EXPECT_EQ(screen->retry, 1);
    EXPECT_EQ(shown(), 2u);
}

TEST_F(NotificationsViewControllerTest, Retry_AfterTheListWasLeft_StillAsks) {
    shop->queue("GET", kPath, failure());
    shop->route("GET", kPath, page(1, 2));
    open();
    ASSERT_EQ(screen->retry, 2);
    navigation->popViewController(false);
    settle();
    // With the list popped and the test's own pointer dropped, only the weak one is left. The
    // second request proves that the pending retry still ran, and the expired pointer that nothing
    // holds the list after the reply.
    std::weak_ptr<NotificationsViewController> left = screen;
    screen.reset();
    // Four seconds is the wait before the first retry.
    kit::RunLoop::main().advance(4);
    settle();
    deliver();
    EXPECT_EQ(shop->requestCount(), 2u);
    EXPECT_TRUE(left.expired()) << "the list goes once its reply has run";
}

TEST_F(NotificationsViewControllerTest, SegmentSwitch_LateReplyFailureOrRetry_IsDropped) {
    const struct {
        const char* name;
        LoopbackShop::Reply late;
        // The earlier segment's answer is in before the switch, so only its retry timer is still to come.
        bool answeredBeforeSwitch;
    } cases[] = {
        {"late page", page(100, 4, std::chrono::milliseconds(300)), false},
        {"late failure", failure(std::chrono::milliseconds(300)), false},
        {"retry timer pending", failure(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The late reply goes to the first segment's request, and the standing route serves the
        // second. Late messages count from 100, so they cannot be mistaken for the new segment's
        // first message.
        shop->queue("GET", kPath, c.late);
        shop->route("GET", kPath, page(1, 2));
        screen = std::dynamic_pointer_cast<NotificationsViewController>(
            MyUIViewController::storyboardInstance(NotificationsViewController::kStoryboard));
        show(screen);
        // The first request must have reached the shop before the switch; otherwise the new
        // segment's request could take the queued late reply.
        ASSERT_TRUE(support::pumpUntil([&] { return shop->requestCount() == 1; }));
        if (c.answeredBeforeSwitch) {
            deliver();
            ASSERT_EQ(screen->retry, 2) << "a retry is on its way";
        }
        // The new segment's reply waits until the emptied list has been looked at.
        shop->hold(kPath);
        switchTo(1);
        EXPECT_EQ(shown(), 0u) << "the switch empties the list at once";
        EXPECT_NE(table()->backgroundView(), nullptr);
        shop->release(kPath);
        waitForReplies();
        EXPECT_EQ(shown(), 2u);
        EXPECT_EQ(screen->NotificationContainer->front().headings, "پیام شماره 1");
        // One loaded page moves the counter from 1 to 2. A late page that was counted as well
        // would have pushed it further.
        EXPECT_EQ(screen->page, 2);
        // Well past the 4 s of the first retry, so a timer left over from the earlier segment
        // would have fired. The two requests are one for each segment.
        kit::RunLoop::main().advance(20);
        settle();
        waitForReplies();
        EXPECT_EQ(shop->requestCount(), 2u) << "no retry of the earlier segment";
        EXPECT_EQ(screen->retry, 1);
    }
}

}  // namespace
}  // namespace app
