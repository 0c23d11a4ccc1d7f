// The update notice and the last-order check, against a LoopbackShop.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "checkout/PaymentResultVc.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "services/AlertSheetAction.h"
#include "services/AlertSheetController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace {

using hometest::shop;

// Adds readers for what the home screen presents, what it asks the server and what it saves. The
// tests set up shop, customer and routes first, call show(), and then compare these three.
class ExploreViewControllerNoticesTest : public hometest::HomeFixture {
  protected:
    // The result is null both when nothing is presented and when the presented screen is no sheet.
    std::shared_ptr<kit::AlertSheetController> sheet() const {
        return std::dynamic_pointer_cast<kit::AlertSheetController>(presented());
    }
    // What the home screen presented; the tab bar at the root hosts it.
    std::shared_ptr<kit::UIViewController> presented() const {
        auto shown = screen->presentedViewController();
        return shown ? shown : tabs->presentedViewController();
    }
    std::size_t orderRequests() const {
        std::size_t count = 0;
        // Each comparison adds 0 or 1. Requests made by a result page are counted along with those
        // of the home screen, as both use this path.
        for (const auto& request : server->requests()) count += request.path.starts_with("/zephlon/orders");
        return count;
    }
    std::int64_t storedOrderId() const {
        // A result of -1 means that no user was stored at all, which keeps it apart from a saved
        // order id of 0.
        auto user = kit::UserDefaults::standard().object("user");
        return user ? kit::JSON::fromPropertyList(*user)["lastOrderId"].intValue() : -1;
    }
};

TEST_F(ExploreViewControllerNoticesTest, UpdateMessage_WithLink_ShowsUpdateThenCancel_UpdateOpensTheLink) {
    shop().updateMessage.message = "نسخه تازه آمد";
    shop().updateMessage.download_link = "https://shop.example/app.apk";
    show("[]");
    auto shown = sheet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->style(), kit::AlertSheetStyle::actionSheet);
    EXPECT_EQ(shown->titleLabel()->text(), "نسخه جدید");
    EXPECT_EQ(shown->message(), "نسخه تازه آمد");
    // The order of the actions is checked as well as their number, since the test picks the update
    // action by its position.
    ASSERT_EQ(shown->actions().size(), 2u);
    EXPECT_EQ(shown->actions()[0]->title(), "بروزرسانی");
    EXPECT_EQ(shown->actions()[0]->style(), kit::AlertSheetActionStyle::defaultStyle);
    EXPECT_TRUE(shown->actions()[0]->button()->image(kit::UIControlState::normal));
    EXPECT_EQ(shown->actions()[1]->style(), kit::AlertSheetActionStyle::cancel);
    shop().updateMessage.download_link = "https://shop.example/v2.apk";  // read again at the tap
    // Choosing the action opens the address as it is now, not as it was when the sheet was built,
    // so the second address is expected.
    shown->choose(shown->actions()[0]);
    settle();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://shop.example/v2.apk"});
}

TEST_F(ExploreViewControllerNoticesTest, UpdateMessage_ByTextAndLink_ShowsWhatItHas) {
    // The text decides whether there is a sheet, the link whether it has an update action. A link
    // without text shows nothing; text without a link leaves a single action.
    const struct {
        const char* message;
        const char* link;
        std::size_t actions;
    } cases[] = {{"", "https://x.example/a", 0}, {"پیام", "", 1}};
    for (const auto& c : cases) {
        SetUp();
        shop().updateMessage.message = c.message;
        shop().updateMessage.download_link = c.link;
        show("[]");
        auto shown = sheet();
        // A missing sheet counts as 0 actions, so the first case needs no separate check.
        EXPECT_EQ(shown ? shown->actions().size() : 0u, c.actions) << c.message;
        TearDown();
    }
}

TEST_F(ExploreViewControllerNoticesTest, UpdateLink_NotAWebAddress_OpensNothing) {
    shop().updateMessage.message = "پیام";
    shop().updateMessage.download_link = "javascript:alert(1)";
    show("[]");
    // The link is not empty, so the update action is still offered first; its address is judged
    // when the action is chosen.
    sheet()->choose(sheet()->actions()[0]);
    settle();
    EXPECT_TRUE(opened().empty());
}

TEST_F(ExploreViewControllerNoticesTest, LastOrder_ByReply_PresentsTheResultOnceAndOnlyForAnOrder) {
    // Only a reply with an order object and an id other than 0 leads to a result page. A reply
    // without an order, with id 0, with a string in its place or with status 500 shows nothing,
    // yet the stored id is cleared in all five cases.
    const struct {
        const char* what;
        support::LoopbackShop::Reply reply;
        bool presented;
    } cases[] = {
        {"order", {.body = R"({"order":{"id":57,"status":"completed"}})"}, true},
        {"no order", {.body = R"({"success":true})"}, false},
        {"order id 0", {.body = R"({"order":{"id":0}})"}, false},
        {"order not an object", {.body = R"({"order":"57"})"}, false},
        {"failure", {.status = 500, .body = R"({"errors":[{"message":"x"}]})"}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        server->route("GET", "zephlon/orders/57", c.reply);
        app::currentCustomer().lastOrderId = 57;
        app::currentCustomer().checkForOrderResult = true;
        // The check runs while the app is active, so this must come before show(); the next test
        // covers the other state.
        kit::UIApplication::shared().becomeActive();
        show("[]");
        // These checks stand before waitForReplies() on purpose: the id is cleared and saved
        // without waiting for the answer, so a failed request does not cause another attempt.
        EXPECT_EQ(app::currentCustomer().lastOrderId, 0) << c.what;
        EXPECT_FALSE(app::currentCustomer().checkForOrderResult) << c.what;
        EXPECT_EQ(storedOrderId(), 0) << "saved before the fetch: " << c.what;
        waitForReplies();
        auto page = std::dynamic_pointer_cast<app::PaymentResultVc>(presented());
        EXPECT_EQ(page != nullptr, c.presented) << c.what;
        if (page) {
            ASSERT_TRUE(page->model);
            EXPECT_EQ(page->model->id, 57);
        }
        // A presented result page asks for its order once more itself.
        const std::size_t asked = c.presented ? 2u : 1u;
        // With a page the count is 2, one request from home and one from the page; without one it
        // is 1. Waiting for the exact count lets the page's own request arrive first.
        EXPECT_TRUE(support::pumpUntil([&] { return orderRequests() == asked; })) << c.what;
        // Appearing again must not start a new check. The count is read after another wait, so a
        // late request would be seen.
        screen->viewWillAppear(false);
        waitForReplies();
        EXPECT_EQ(orderRequests(), asked) << "checked once: " << c.what;
        TearDown();
    }
}

// With no order, or while the shopper is still on the bank's page (the app in the background).
TEST_F(ExploreViewControllerNoticesTest, LastOrder_NoneOrAppInTheBackground_AsksAndSavesNothing) {
    // The first case has an active app but no order, the second an order but an app in the
    // background, so each condition is tested alone.
    const struct {
        const char* what;
        std::int64_t lastOrderId;
        bool active;
    } cases[] = {{"no order", 0, true}, {"in the background", 57, false}};
    for (const auto& c : cases) {
        SetUp();
        // The route would deliver a completed order, so a request made by mistake would show in
        // the count and could also present a page.
        server->route("GET", "zephlon/orders/57", {.body = R"({"order":{"id":57,"status":"completed"}})"});
        app::currentCustomer().lastOrderId = c.lastOrderId;
        auto& application = kit::UIApplication::shared();
        if (c.active)
            application.becomeActive();
        else
            application.enterBackground();
        show("[]");
        waitForReplies();
        EXPECT_EQ(orderRequests(), 0u) << c.what;
        // -1 shows that the user was not saved at all, in contrast to the 0 that a completed check
        // leaves behind.
        EXPECT_EQ(storedOrderId(), -1) << c.what;
        // In the background case the id stays 57, so the check can still take place once the app
        // is active again.
        EXPECT_EQ(app::currentCustomer().lastOrderId, c.lastOrderId) << "kept for the return: " << c.what;
        EXPECT_EQ(presented(), nullptr) << c.what;
        TearDown();
    }
}

}  // namespace
