/*
 * Drives the lotteries screen against a loopback shop server: loading the list, retrying after
 * failures, registering a code and opening a lottery's board. The fixture stages the screen inside
 * tabs and replaces the shell's jump to the profile tab with a counter whose answer a test can
 * choose. Most tests route the replies, open the screen, wait until lotteriesList has a value and
 * then act on the screen. Banners are read from the recorded effects and alerts through a probe on
 * the window. The clock is moved by hand, so fades and retry delays take no real time.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/LotteriesViewController.h"
#include "account/LotteryLeaderBoard.h"
#include "account/LotteryListTableCell.h"
#include "core/ShellHooks.h"
#include "forms/NewRegisterVC.h"
#include "models/CustomerModel.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

namespace {

using app::currentCustomer;
using app::LotteriesViewController;
namespace UIColorExt = app::UIColorExt;
using namespace accounttest;

// Used both for routing and for looking up recorded requests, which carry the leading slash.
constexpr const char* kList = "/zephlon/lotteries";
constexpr const char* kRegister = "/zephlon/lotteries/register_code";

// One running and one finished lottery. The second start date uses Persian digits and slashes and
// is there to fail parsing, while its end date is well formed. The field value starts with zeros,
// so it has to stay text all the way.
const std::string kTwoLotteries =
    R"({"success":true,"data":{"lotteries":[)"
    R"({"id":"7","name":"قرعه‌کشی بزرگ نوروزی","start_date":"2025-03-21 08:30:00","end_date":"2025-04-02 23:59:59","active":true},)"
    R"({"id":"5","name":"جشنواره پاییزه کتاب","start_date":"۱۴۰۳/۰۷/۰۱","end_date":"2024-10-22 23:59:59","active":false}],)"
    R"("user_fields":[{"name":"national_code","title":"کد ملی","value":"0012345678"}]}})";

// Shared by the plain tests and, through a derived class, by the parameterized code checks.
class LotteriesViewControllerTest : public ::testing::Test {
  protected:
    // Loops call this again for each case. The server's log is not cleared; moving first_ forward
    // keeps earlier requests out of the counts.
    void SetUp() override {
        resetAccount(shop_.baseURL());
        first_ = shop_.requestCount();
        // The answer is read from mainTabBar_ when the hook runs, so a test may still change it
        // after SetUp(). It tells the screen whether the jump to the profile tab took place in the
        // main tab bar.
        app::ShellHooks::shared().goToProfileTab = [this](kit::UITabBarController&) {
            ++profileTabs_;
            return mainTabBar_;
        };
    }

    // Staged in tabs because the profile hook is handed a tab bar controller.
    std::shared_ptr<LotteriesViewController> open() {
        auto screen = scene<LotteriesViewController>("LotteriesViewController");
        stage_ = Stage::inTabs(screen);
        return screen;
    }

    std::vector<support::LoopbackShop::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::LoopbackShop::RecordedRequest> found;
        const auto all = shop_.requests();
        // Starts at the first request made after SetUp(); with two already logged that is index 2.
        for (std::size_t i = first_; i < all.size(); ++i)
            if (all[i].path == path) found.push_back(all[i]);
        return found;
    }

    // Waits for at least this many, so exact numbers need a check of their own. The assertion ends
    // this helper but not the test that called it.
    void waitForRequests(const std::string& path, std::size_t count) {
        ASSERT_TRUE(support::pumpUntil([&] { return requestsTo(path).size() >= count; }));
    }

    // Asks the screen for the cell directly, so the row need not be visible. The result is null if
    // the cell is of another type.
    std::shared_ptr<app::LotteryListTableCell> cell(LotteriesViewController& screen, int row) {
        return std::dynamic_pointer_cast<app::LotteryListTableCell>(
            screen.cellForRow(screen.tableView.lock(), kit::IndexPath::forRow(row, 0)));
    }

    // The stage is declared after the server and is therefore destroyed before it, so no screen
    // outlives the server it talks to.
    support::LoopbackShop shop_;
    std::size_t first_ = 0;
    Stage stage_;
    int profileTabs_ = 0;
    bool mainTabBar_ = true;
};

TEST_F(LotteriesViewControllerTest, List_ShowsRowsWithPersianDatesAndTheirState) {
    currentCustomer().id = 7;
    shop_.route("GET", kList, {.body = kTwoLotteries});
    auto screen = open();
    // The list stays empty of a value until a reply with lotteries has been handled, which makes
    // it the signal that loading is done.
    ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
    stage_.settle();

    EXPECT_EQ(support::queryFields(requestsTo(kList).at(0).query).at("user_id"), "7");
    EXPECT_EQ(screen->numberOfRows(screen->tableView.lock(), 0), 2);
    auto first = cell(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lbl_title.lock()->text(), "قرعه‌کشی بزرگ نوروزی");
    // 2025-03-21 is the first day of the Persian year 1404, hence ۱۴۰۴/۰۱/۰۱. The time is kept as
    // sent, without its seconds and without a zone shift.
    EXPECT_EQ(first->lbl_startdate.lock()->text(), "تاریخ شروع  : ۱۴۰۴/۰۱/۰۱ ۰۸:۳۰");
    EXPECT_EQ(first->lbl_endDate.lock()->text(), "تاریخ پایان  : ۱۴۰۴/۰۱/۱۳ ۲۳:۵۹");
    EXPECT_EQ(first->lbl_active.lock()->text(), "فعال");
    auto second = cell(*screen, 1);
    EXPECT_EQ(second->lbl_startdate.lock()->text(), "تاریخ شروع  : ") << "a date that does not parse";
    EXPECT_EQ(second->lbl_active.lock()->text(), "تمام شده");
    // The state's glyph: price green while running, danger red once finished.
    const struct {
        std::shared_ptr<app::LotteryListTableCell> row;
        UIColorExt::my colour;
    } glyphs[] = {{first, UIColorExt::my::priceColor}, {second, UIColorExt::my::danger}};
    for (const auto& g : glyphs) {
        const auto image = g.row->img_activemage.lock()->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->descriptor().size, (kit::CGSize{30, 30}));
        EXPECT_EQ(image->descriptor().color, UIColorExt::color(g.colour));
    }
    // The two states differ in the glyph itself and not just in its colour.
    EXPECT_NE(first->img_activemage.lock()->image()->descriptor().glyph,
              second->img_activemage.lock()->image()->descriptor().glyph);
    EXPECT_EQ(screen->navigationItem()->title(), "قرعه کشی ها");
    // The page moves from 1 to 2 once a page with lotteries has arrived; a reply without them
    // leaves it at 1.
    EXPECT_EQ(screen->page, 2);
    ASSERT_TRUE(screen->user_fields);
    EXPECT_EQ(screen->user_fields->at(0).value, "0012345678");
}

// Nothing here waits for the list, so the colours must be set by loading the view and not by the
// reply.
TEST_F(LotteriesViewControllerTest, Load_ColoursTheScreenAndTheRegisterButton) {
    shop_.route("GET", kList, {.body = kTwoLotteries});
    auto screen = open();
    EXPECT_EQ(screen->view()->backgroundColor(), kit::HexColor::color("#F6F7F2"));
    EXPECT_EQ(screen->view()->tintColor(), kit::UIColor::white());
    auto button = screen->btn_addCode.lock();
    EXPECT_EQ(button->backgroundColor(), UIColorExt::color(UIColorExt::my::blue));
    EXPECT_EQ(button->layer()->cornerRadius(), 10);
    EXPECT_EQ(button->titleColor(kit::UIControlState::normal), kit::UIColor::white());
    EXPECT_EQ(button->superview()->backgroundColor(), UIColorExt::color(UIColorExt::my::white));
}

// One request has to be enough: neither a second call during the load, nor building the rows, nor
// showing the screen again may ask for the list once more.
TEST_F(LotteriesViewControllerTest, List_DoesNotLoadAgainNearItsEnd) {
    shop_.route("GET", kList, {.body = kTwoLotteries});
    // Held before the screen opens, so the first request is certain to be unanswered when
    // bindLotteris() is called again.
    shop_.hold(kList);
    auto screen = open();
    waitForRequests(kList, 1);
    screen->bindLotteris();  // the page asked for is still on its way
    stage_.settle();
    shop_.release(kList);
    ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
    stage_.settle();
    // Building the rows up to the last one is the point at which a list that loads on scrolling
    // would ask for its next page.
    for (int row = 0; row < 2; ++row) cell(*screen, row);
    screen->viewWillAppear(false);
    stage_.settle();
    EXPECT_EQ(requestsTo(kList).size(), 1u);
    // Still two rows, so nothing was appended a second time.
    EXPECT_EQ(screen->lotteriesList->size(), 2u);
}

TEST_F(LotteriesViewControllerTest, ReplyWithoutLotteries_KeepsTheEmptyTextAndTheFields) {
    // The first reply has user fields but an empty list, the second has neither. Both must leave
    // the screen as if nothing had come, so the fields of the first are dropped too.
    const char* bodies[] = {
        R"({"success":true,"data":{"lotteries":[],"user_fields":[{"name":"city","value":""}]}})",
        R"({"success":true,"data":{}})"};
    for (const char* body : bodies) {
        // Restarts the request count; otherwise the wait below would be satisfied by the request
        // of the previous body.
        SetUp();
        shop_.route("GET", kList, {.body = body});
        auto screen = open();
        waitForRequests(kList, 1);
        // The indicator goes once the reply was handled and its fade has run.
        ASSERT_TRUE(support::pumpUntil([&] {
            // Each poll moves the clock on by half a second, because the fade of the indicator
            // runs on that clock.
            support::advance(0.5);
            return !app::UIViewExt::hasActivityIndicatory(screen->view());
        }));
        EXPECT_FALSE(screen->lotteriesList) << body;
        EXPECT_FALSE(screen->user_fields) << body;
        EXPECT_EQ(screen->page, 1) << body;
        EXPECT_EQ(screen->numberOfRows(screen->tableView.lock(), 0), 0);
        EXPECT_EQ(emptyText(*screen->tableView.lock()), "قرعه کشی پیدا نشد.");
    }
}

// The delay is twice the retry counter: after the first failure the counter is 2 and the wait 4
// seconds, then 3 gives 6 and 4 gives 8. With the first request that makes four in all.
TEST_F(LotteriesViewControllerTest, FailingList_IsRetriedAfterFourSixAndEightSecondsThenNoMore) {
    shop_.route("GET", kList, {.status = 500, .body = R"({"errors":[{"message":"خطای سرور"}]})"});
    auto screen = open();
    waitForRequests(kList, 1);
    const double waits[] = {4, 6, 8};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        // Waits until the failure has been handled and the counter raised. Moving the clock
        // earlier would use up time before the delay has begun.
        ASSERT_TRUE(support::pumpUntil([&] { return screen->retry == static_cast<int>(i) + 2; }));
        // Stops a hundredth of a second short to show that no request goes out early; the step
        // below completes the delay.
        support::advance(waits[i] - 0.01);
        stage_.settle();
        EXPECT_EQ(requestsTo(kList).size(), i + 1) << "too early at retry " << i + 1;
        support::advance(0.01);
        waitForRequests(kList, i + 2);
    }
    // Far longer than the next delay in the series would be, so a fourth retry would show up in
    // the count.
    support::advance(60);
    stage_.settle();
    EXPECT_EQ(requestsTo(kList).size(), 4u);
    // The failures stay silent: no banner is shown, even after the last attempt.
    EXPECT_TRUE(bannerTitles().empty());
}

// One row of the code check table: the state before the tap, then what the tap must cause.
struct CodeCase {
    const char* name;
    std::int64_t customer;
    const char* typed;
    const char* fields;  // the list reply's user fields
    // What the profile tab hook answers when the screen calls it.
    bool mainTabBar;
    bool sent;
    // The complete list in order, so an empty one means that no banner may appear.
    std::vector<std::string> banners;
    bool alert;
};

class LotteryCodeCheckTest : public LotteriesViewControllerTest,
                             public ::testing::WithParamInterface<CodeCase> {};

// An empty code ends the tap silently. Customer 0 is taken to the profile tab, an empty user field
// raises an alert, and a code that passes all of this is posted.
TEST_P(LotteryCodeCheckTest, RegisterTap_RunsTheChecksInOrder) {
    const auto& c = GetParam();
    currentCustomer().id = c.customer;
    mainTabBar_ = c.mainTabBar;
    // The reply needs at least one lottery. With an empty list lotteriesList would never get a
    // value and the wait below would time out.
    shop_.route("GET", kList,
                {.body = std::string(R"({"data":{"lotteries":[{"id":"7","name":"نوروزی"}],"user_fields":)") +
                         c.fields + "}}"});
    // Routed in all cases, so a code sent by mistake would be answered and counted like a wanted
    // one.
    shop_.route("POST", kRegister, {.body = R"({"success":true})"});
    auto screen = open();
    ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
    screen->txt_code.lock()->setText(c.typed);
    screen->btn_addCode.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    // Gives an unwanted request or banner time to appear before the checks that expect none.
    stage_.settle();
    if (c.sent) waitForRequests(kRegister, 1);
    // Met at once when no banner is expected; the exact comparison follows further down.
    ASSERT_TRUE(support::pumpUntil([&] { return bannerTitles().size() >= c.banners.size(); }));

    const auto sent = requestsTo(kRegister);
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(
            support::queryFields(sent[0].body),
            (std::map<std::string, std::string>{{"user_id", std::to_string(c.customer)}, {"code", c.typed}}));
    }
    EXPECT_EQ(bannerTitles(), c.banners);
    // The second operand tests the first character, so it is false for an empty code. The jump is
    // expected for a signed-out customer with a code, also where the hook answers false and no
    // banner follows.
    EXPECT_EQ(profileTabs_, c.customer == 0 && *c.typed ? 1 : 0);
    support::ScreenProbe probe(stage_.window);
    EXPECT_EQ(!probe.alertTexts().empty(), c.alert);
}

// Rows worth noting: optionalFieldEmpty blocks the code although the field is neither required nor
// visible, and spacesOnly is sent as three spaces, so the code is not trimmed. The row names
// become test names, so they must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, LotteryCodeCheckTest,
    ::testing::Values(
        CodeCase{"emptyCode", 7, "", "[]", true, false, {}, false},
        CodeCase{"signedOut", 0, "NOWRUZ-1404", "[]", true, false, {"لطفا وارد حساب کاربریتان شوید."}, false},
        CodeCase{"signedOutElsewhere", 0, "NOWRUZ-1404", "[]", false, false, {}, false},
        CodeCase{"optionalFieldEmpty",
                 7,
                 "NOWRUZ-1404",
                 R"([{"name":"city","value":"","required":false,"visible":false}])",
                 true,
                 false,
                 {},
                 true},
        CodeCase{"noFields", 7, "NOWRUZ-1404", "[]", true, true, {"کد با موفقیت ثبت شد."}, false},
        CodeCase{"fieldsFilled",
                 7,
                 "NOWRUZ-1404",
                 R"([{"name":"city","value":"شیراز"}])",
                 true,
                 true,
                 {"کد با موفقیت ثبت شد."},
                 false},
        CodeCase{"spacesOnly", 7, "   ", "[]", true, true, {"کد با موفقیت ثبت شد."}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LotteriesViewControllerTest, RegisterBeforeTheFieldsArrived_SendsTheCode) {
    currentCustomer().id = 7;
    // With the list reply held back, user_fields has no value yet. That is not the same as an
    // incomplete field, so the code goes out without an alert.
    shop_.hold(kList);
    shop_.route("POST", kRegister, {.body = R"({"success":true})"});
    auto screen = open();
    screen->txt_code.lock()->setText("NOWRUZ-1404");
    screen->btn_addCode.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    waitForRequests(kRegister, 1);
    const auto sent = requestsTo(kRegister);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(support::queryFields(sent[0].body),
              (std::map<std::string, std::string>{{"user_id", "7"}, {"code", "NOWRUZ-1404"}}));
    shop_.release(kList);
}

// A reply without a success flag counts as registered; an explicit false is a refusal. A refusal
// without text falls back to the general connection message, and an error status still shows the
// text from its body.
TEST_F(LotteriesViewControllerTest, RegisterReplies_ClearOrKeepTheCode) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        std::string banner;
        // After a refusal the code stays in the field for correction; after a success the field is
        // emptied.
        bool kept;
        UIColorExt::my background;  // the success or the error banner
    } cases[] = {
        {"registered",
         {.body = R"({"success":true,"data":{"message":"ثبت شد"}})"},
         "کد با موفقیت ثبت شد.",
         false,
         UIColorExt::my::priceColor},
        {"withoutSuccess",
         {.body = R"({"data":{}})"},
         "کد با موفقیت ثبت شد.",
         false,
         UIColorExt::my::priceColor},
        {"refused",
         {.body = R"({"success":false,"data":{"error":"این کد قبلا استفاده شده است."}})"},
         "این کد قبلا استفاده شده است.",
         true,
         UIColorExt::my::danger},
        {"refusedWithoutText",
         {.body = R"({"success":false})"},
         "در اتصال به سرور خطایی رخ داده است",
         true,
         UIColorExt::my::danger},
        {"serverError",
         {.status = 400, .body = R"({"success":false,"data":{"error":"کد نامعتبر است."}})"},
         "کد نامعتبر است.",
         true,
         UIColorExt::my::danger},
    };
    for (const auto& c : cases) {
        SetUp();
        currentCustomer().id = 7;
        // The empty field list lets the tap pass the completeness check, so each case reaches the
        // server.
        shop_.route("GET", kList, {.body = R"({"data":{"lotteries":[{"id":"7"}],"user_fields":[]}})"});
        shop_.route("POST", kRegister, c.reply);
        auto screen = open();
        ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
        screen->txt_code.lock()->setText("NOWRUZ-1404");
        screen->btn_addCode.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        // Checked right after the tap and before the run loop is pumped, so the reply cannot have
        // removed the indicator yet.
        EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(screen->btn_addCode.lock())) << c.name;
        ASSERT_TRUE(support::pumpUntil([&] { return !bannerTitles().empty(); })) << c.name;
        stage_.settle();
        support::advance(1);  // the indicator's fade-out
        const auto banners = kit::Effects::shared().entries(kit::EffectKind::banner);
        // Exactly one banner per case, so those of the previous case must be gone after SetUp().
        ASSERT_EQ(banners.size(), 1u) << c.name;
        EXPECT_EQ(banners[0].field("title"), c.banner) << c.name;
        // The text alone does not tell a success from an error, so the banner's colour is compared
        // as well.
        EXPECT_EQ(banners[0].field("background"), UIColorExt::color(c.background).hexText()) << c.name;
        EXPECT_EQ(screen->txt_code.lock()->text(), c.kept ? "NOWRUZ-1404" : "") << c.name;
        EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(screen->btn_addCode.lock())) << c.name;
    }
}

TEST_F(LotteriesViewControllerTest, IncompleteFields_AlertOpensTheLotteryFormWhoseSaveReloadsTheFields) {
    currentCustomer().id = 7;
    // The queued reply answers the first list request, with the field still empty. The route after
    // it answers the later one, where the field is filled.
    shop_.queue(
        "GET", kList,
        {.body =
             R"({"data":{"lotteries":[{"id":"7"}],"user_fields":[{"name":"national_code","value":""}]}})"});
    shop_.route(
        "GET", kList,
        {.body =
             R"({"data":{"lotteries":[{"id":"7"}],"user_fields":[{"name":"national_code","value":"0012345678"}]}})"});
    shop_.route("POST", kRegister, {.body = R"({"success":true})"});
    auto screen = open();
    ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
    screen->txt_code.lock()->setText("NOWRUZ-1404");
    screen->btn_addCode.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    stage_.settle();
    support::ScreenProbe probe(stage_.window);
    ASSERT_EQ(probe.alertTexts().at(0), "تکمیل اطلاعات");
    EXPECT_EQ(probe.alertTexts().at(1), "لطفا اطلاعات کاربریتان را تکمیل کنید.");
    ASSERT_FALSE(probe.tapAlertAction("باشه"));
    stage_.settle();

    // The form is pushed by the alert's button, so it is on top of the navigation stack once the
    // tap has settled.
    auto form = std::dynamic_pointer_cast<app::NewRegisterVC>(stage_.navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->pageType, app::NewRegisterVC::RegisterPageTypeEnum::Lottery);
    EXPECT_TRUE(form->isEditOrNewUser);
    // The opener's title is replaced by the form's own as it shows.
    EXPECT_EQ(form->navigationItem()->title(), "ویرایش اطلاعات");
    ASSERT_TRUE(form->customfieds);
    EXPECT_EQ(form->customfieds->at(0).name, "national_code");
    // Stands in for a successful save: running the form's callback by hand makes the screen
    // beneath ask for the list again.
    form->successCB();
    waitForRequests(kList, 2);
    // The arrival of the second request says nothing about its reply, so this waits for the new
    // value itself.
    ASSERT_TRUE(support::pumpUntil([&] { return screen->user_fields->at(0).value == "0012345678"; }));
    // The second reply carries a lottery too; appending it would make the size 2.
    EXPECT_EQ(screen->lotteriesList->size(), 1u) << "the list is left alone";

    // The code is not typed again: it stayed in the field through the alert and the form, and now
    // passes the check.
    screen->btn_addCode.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    waitForRequests(kRegister, 1);
}

TEST_F(LotteriesViewControllerTest, RowTap_PushesTheBoardOfThatLottery) {
    shop_.route("GET", kList, {.body = kTwoLotteries});
    shop_.route("GET", "zephlon/lotteries/5", {.body = R"({"lottery":{"id":"5"}})"});
    auto screen = open();
    ASSERT_TRUE(support::pumpUntil([&] { return screen->lotteriesList.has_value(); }));
    // Row 1 is the second lottery, the one with id 5.
    screen->didSelectRow(screen->tableView.lock(), kit::IndexPath::forRow(1, 0));
    // Row 5 lies past the end of the two-row list and must be ignored. A push for it would leave
    // three controllers on the stack instead of two.
    screen->didSelectRow(screen->tableView.lock(), kit::IndexPath::forRow(5, 0));
    stage_.settle();
    auto board = std::dynamic_pointer_cast<app::LotteryLeaderBoard>(stage_.navigation->topViewController());
    ASSERT_TRUE(board);
    EXPECT_EQ(stage_.navigation->viewControllers().size(), 2u);
    // The path ends in the lottery's id, which shows that the board was given the tapped row's
    // lottery.
    waitForRequests("/zephlon/lotteries/5", 1);
}

}  // namespace
