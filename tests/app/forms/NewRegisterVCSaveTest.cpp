/*
 * Drives the registration form through its save button and checks the results: the request a
 * loopback server receives, the record kept in UserDefaults under "user", the in-memory customer,
 * and the banners, alerts and navigation stack. A test routes a reply, opens the form in Register,
 * Checkout or Lottery mode, fills rows by tag, taps save and pumps until the activity indicator is
 * gone. The form takes its server address and field lists from formtest::shop() and its customer
 * from app::currentCustomer(), so both must be set up before the step that reads them. Holding a
 * reply on the server separates what save does at once from what it does after the answer.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/NewRegisterVC.h"
#include "foundation/UserDefaults.h"
#include "net/JSON.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/ScreenProbe.h"

namespace {

using formtest::field;
using formtest::FormStage;
using Kind = app::CustomFieldsEnum;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;
using Reply = support::LoopbackShop::Reply;

constexpr const char* kCustomers = "/zephlon/customers";
constexpr const char* kUpdate = "/zephlon/customers/7/update";
constexpr const char* kLottery = "/zephlon/lotteries/register_code";
// The form is expected to show the message inside the errors array word for word, so the refusal
// tests compare against this exact text.
const Reply kRefused{.status = 400, .body = R"({"errors":[{"message":"نام کاربری تکراری است"}]})"};

// Only first_name is marked as required, so typing that one row is enough to pass validation and
// leaving it empty is enough to fail it. The repassword and row_referer rows used by some tests
// are not declared here; they come from the form itself.
std::vector<app::CustomFieldModel> signUpFields() {
    return {field({.name = "first_name", .require = true}), field({.name = "username"}),
            field({.name = "email", .kind = Kind::email}),
            field({.name = "password", .kind = Kind::password})};
}

// Reads one key of the saved customer record. With no record at all it returns an empty JSON
// value, so a test can use exists() to prove that nothing was stored.
kit::JSON stored(const char* key) {
    auto user = kit::UserDefaults::standard().object("user");
    return user ? kit::JSON::fromPropertyList(*user)[key] : kit::JSON();
}

// Shared fixture for all modes. Tests that need a clean request count per case create their own
// LoopbackShop and repoint ServerName; the others use shop_, whose count grows through the whole
// test.
class NewRegisterVCSaveTest : public ::testing::Test {
  protected:
    // Runs after the members are constructed, so these values are written over whatever
    // FormStage's constructor leaves in the shared shop and customer. The referer R1 is what a
    // sign-up is expected to send as refer_code.
    void SetUp() override {
        formtest::shop().ServerName = shop_.baseURL();
        formtest::shop().custom_register_fields = signUpFields();
        app::currentCustomer().referer = "R1";
    }

    std::shared_ptr<app::NewRegisterVC> open(Mode mode, bool edit, bool passwords = true,
                                             bool repeat = true) {
        // The settings are applied through the callback given to stage_.open, so they belong to
        // the screen's configuration and not to later changes. successCB captures the fixture, not
        // a local, because it runs long after this function has returned.
        return stage_.open([&](app::NewRegisterVC& screen) {
            screen.pageType = mode;
            screen.isEditOrNewUser = edit;
            screen.showPassword = passwords;
            screen.showRepeatPassword = repeat;
            screen.successCB = [this] { ++successes_; };
        });
    }
    // Sets the row's value directly instead of simulating key presses. The tag must belong to a
    // row the opened form really has, since the result of rowBy is used unchecked; this is why
    // tests skip tags for rows they switched off.
    void type(const char* tag, const std::string& text) {
        stage_.form->form()->rowBy(tag)->setBaseValue(text);
    }
    void save() { stage_.saveButton()->sendActions(kit::UIControlEvents::touchUpInside); }
    // Waits for the save to finish, not just for the request to arrive: the indicator must also
    // have left the save button. The argument is the total number of requests shop_ has seen, not
    // the number of new ones. Passing the current count makes the first condition true at once, so
    // the indicator alone decides.
    bool replied(std::size_t requests) {
        return support::pumpUntil([&] {
            support::advance(1);
            return shop_.requestCount() >= requests &&
                   !app::UIViewExt::hasActivityIndicatory(stage_.saveButton());
        });
    }
    // Customer requests carry JSON with a "customer" object. Lottery requests are form fields
    // instead and are read with support::queryFields.
    kit::JSON sentCustomer() const { return kit::JSON::parse(shop_.lastRequest().body)["customer"]; }
    // Class names from the bottom of the stack to the top: the root is UIViewController, and an
    // open form adds NewRegisterVC after it.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& screen : stage_.navigation->viewControllers()) names.push_back(screen->className());
        return names;
    }

    FormStage stage_;
    support::LoopbackShop shop_;
    int successes_ = 0;
};

// first_name is required and left empty, so validation stops the save before anything is copied:
// the typed username never reaches the customer. Banner strings have the shape "placement|text".
TEST_F(NewRegisterVCSaveTest, Save_InvalidRow_ShowsTheBannerAndChangesNothing) {
    open(Mode::Register, false);
    type("username", "sara");
    save();
    stage_.settle();
    EXPECT_EQ(FormStage::banners(),
              (std::vector<std::string>{"navigationBar|لطفا فیلد های قرمز شده را تکمیل نمایید"}));
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(stage_.saveButton()));
    EXPECT_EQ(app::currentCustomer().username, "");
    EXPECT_EQ(shop_.requestCount(), 0u);
}

TEST_F(NewRegisterVCSaveTest, SignUp_Success_SendsTheCustomerStoresItBeforeTheReplyAndPops) {
    shop_.route("POST", kCustomers,
                {.body = R"({"customer":{"id":7,"first_name":"سارا","username":"sara"}})"});
    // Keeps the reply back, so the checks made before release() can only see work done by save
    // itself. Without it, a record written on success would look the same as one written in
    // advance.
    shop_.hold(kCustomers);
    open(Mode::Register, false);
    type("first_name", "سارا");
    type("username", "sara");
    // The & and = would split the value if the body were built as plain form fields, so this also
    // checks that the password arrives whole.
    type("password", "p&ss=1");
    type("repassword", "p&ss=1");
    save();
    ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() == 1; }));
    EXPECT_EQ(stored("first_name").stringValue(), "سارا") << "stored before the reply";
    EXPECT_FALSE(stored("password").exists()) << "the password never goes into the record";
    auto body = sentCustomer();
    EXPECT_EQ(body["first_name"].stringValue(), "سارا");
    EXPECT_EQ(body["password"].stringValue(), "p&ss=1");
    EXPECT_EQ(body["refer_code"].stringValue(), "R1");
    shop_.release(kCustomers);
    ASSERT_TRUE(replied(1));
    // The id comes from the reply, as the form had none to send for a new customer.
    EXPECT_EQ(app::currentCustomer().id, 7);
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"UIViewController"}));
}

// Fixes the order inside save: rows are copied to the customer first, then the passwords are
// compared, and only after that is the record stored and the request sent. A mismatch therefore
// leaves first_name in memory but not in UserDefaults. A password row without a repeat row counts
// as a mismatch too.
TEST_F(NewRegisterVCSaveTest, SignUp_PasswordRows_MismatchOrMissingRowAlertsAndSendsNothing) {
    struct Case {
        const char* name;
        bool repeatRow;
        std::string repeat;
    };
    for (const auto& c : {Case{"differ", true, "other"}, Case{"noRepeatRow", false, ""}}) {
        auto form = open(Mode::Register, false, true, c.repeatRow);
        type("first_name", "سارا");
        type("password", "secret");
        if (c.repeatRow) type("repassword", c.repeat);
        save();
        stage_.settle();
        support::advance(1);
        support::ScreenProbe probe;
        EXPECT_EQ(probe.alertTexts(),
                  (std::vector<std::string>{"خطا", "رمز عبور و تکرار آن یکسان نیست", "باشه"}))
            << c.name;
        EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(stage_.saveButton())) << c.name;
        EXPECT_EQ(shop_.requestCount(), 0u) << c.name;
        EXPECT_FALSE(stored("first_name").exists()) << c.name;
        EXPECT_EQ(app::currentCustomer().first_name, "سارا") << c.name << ": the copies stay in memory";
        // The alert has to go before the next case opens its form, or the next probe could pick up
        // this one's texts.
        if (auto alert = form->presentedViewController()) alert->dismiss(false);
        stage_.settle();
    }
}

// With neither password row present there is nothing to compare, so the save goes through, unlike
// the case above where only the repeat row is absent.
TEST_F(NewRegisterVCSaveTest, SignUp_NoPasswordRows_RegistersWithoutAPassword) {
    shop_.route("POST", kCustomers, {.body = R"({"customer":{"id":9}})"});
    open(Mode::Register, false, false, false);
    type("first_name", "سارا");
    save();
    ASSERT_TRUE(replied(1));
    EXPECT_EQ(sentCustomer()["password"].stringValue(), "");
    EXPECT_EQ(successes_, 1);
}

TEST_F(NewRegisterVCSaveTest, SignUp_Refused_AlertsTheServersTextAndStays) {
    shop_.route("POST", kCustomers, kRefused);
    open(Mode::Register, false, false, false);
    type("first_name", "سارا");
    save();
    ASSERT_TRUE(replied(1));
    support::ScreenProbe probe;
    EXPECT_EQ(probe.alertTexts(), (std::vector<std::string>{"خطا", "نام کاربری تکراری است", "باشه"}));
    EXPECT_EQ(successes_, 0);
    // The record is written before the request and a refusal does not roll it back.
    EXPECT_EQ(stored("first_name").stringValue(), "سارا") << "stored also after a refusal";
}

TEST_F(NewRegisterVCSaveTest, SignUp_SuccessWithoutCallback_ThanksUnderTheBarAndStays) {
    shop_.route("POST", kCustomers, {.body = R"({"customer":{"id":9}})"});
    auto form = open(Mode::Register, false, false, false);
    // open() installs a counting callback every time, so it is cleared afterwards to reach the
    // branch that shows its own thanks and leaves the form on the stack.
    form->successCB = nullptr;
    type("first_name", "سارا");
    save();
    ASSERT_TRUE(replied(1));
    EXPECT_EQ(FormStage::banners(), (std::vector<std::string>{"navigationBar|ثبت نام با موفقیت انجام شد."}));
    EXPECT_EQ(stage_.navigation->topViewController(), form);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(form->view()));
}

// A failure callback takes the place of the form's own alert or banner, in each mode that sends the customer.
TEST_F(NewRegisterVCSaveTest, Refused_WithAFailureCallback_HandsTheTextOverAndShowsNothing) {
    // Two of the three cases go to the update path, which needs this id; the new-customer case
    // posts to the plain customers path even with the id set, because isEditOrNewUser is false.
    app::currentCustomer().id = 7;
    formtest::shop().custom_checkout_fields =
        std::vector<app::CustomFieldModel>{field({.name = "billing_first_name"})};
    struct Case {
        const char* name;
        Mode mode;
        bool edit;
        const char* path;
        const char* typed;
    };
    for (const auto& c : {Case{"newCustomer", Mode::Register, false, kCustomers, "first_name"},
                          Case{"profileEdit", Mode::Register, true, kUpdate, "first_name"},
                          Case{"checkout", Mode::Checkout, true, kUpdate, "billing_first_name"}}) {
        // A new server per case starts the request count at zero, so the wait can ask for exactly
        // one request. It is gone at the end of the pass, which is why ServerName is set again
        // each time.
        support::LoopbackShop shop;
        shop.route("POST", c.path, kRefused);
        formtest::shop().ServerName = shop.baseURL();
        // Recorded banners outlive a case; clearing them lets the empty check below speak for this
        // save alone.
        kit::Effects::shared().clear();
        stage_.navigation->popToRootViewController(false);
        std::vector<std::string> handed;
        auto form = open(c.mode, c.edit, false, false);
        form->errorCB = [&handed](const std::string& text) { handed.push_back(text); };
        type(c.typed, "سارا");
        save();
        ASSERT_TRUE(support::pumpUntil([&] {
            support::advance(1);
            return shop.requestCount() == 1 && !app::UIViewExt::hasActivityIndicatory(form->view());
        })) << c.name;
        EXPECT_EQ(handed, (std::vector<std::string>{"نام کاربری تکراری است"})) << c.name;
        EXPECT_EQ(successes_, 0) << c.name;
        EXPECT_TRUE(FormStage::banners().empty()) << c.name;
        support::ScreenProbe probe;
        EXPECT_TRUE(probe.alertTexts().empty()) << c.name;
        EXPECT_EQ(stage_.navigation->topViewController(), form) << c.name;
    }
}

TEST_F(NewRegisterVCSaveTest, SignUp_ReferrerRow_TypedCodeIsSentAnEmptyOnePasses) {
    shop_.route("POST", kCustomers, {.body = R"({"customer":{"id":9}})"});
    for (const std::string code : {"AB12", ""}) {
        // SetUp left R1 here, and an earlier pass may have left its own code. Clearing it means
        // the code sent can only come from the row.
        app::currentCustomer().referer = "";
        open(Mode::Register, false, false, false);
        type("first_name", "سارا");
        type("row_referer", code);
        save();
        ASSERT_TRUE(replied(shop_.requestCount())) << code;
        EXPECT_EQ(FormStage::banners(), std::vector<std::string>{}) << code;
        EXPECT_EQ(sentCustomer()["refer_code"].stringValue(), code);
        stage_.navigation->popToRootViewController(false);
    }
}

// One leading zero is removed, not all of them, and only if custom_login_fields contains
// username_login: "009" becomes "09", "0" becomes an empty string, and "912" stays as typed. With
// no such login field, "09121234567" keeps its zero.
TEST_F(NewRegisterVCSaveTest, Username_LeadingZero_DropsOneOnlyWhenSigningInByIt) {
    struct Case {
        std::string typed;
        bool loginByUsername;
        std::string saved;
    };
    shop_.route("POST", kUpdate, {.body = R"({"customer":{}})"});
    for (const auto& c :
         {Case{"09121234567", true, "9121234567"}, Case{"0", true, ""}, Case{"009", true, "09"},
          Case{"912", true, "912"}, Case{"09121234567", false, "09121234567"}}) {
        app::currentCustomer().id = 7;
        // The last case needs the list to be unset, and the cases before it fill it in.
        formtest::shop().custom_login_fields.reset();
        if (c.loginByUsername)
            formtest::shop().custom_login_fields =
                std::vector<app::CustomFieldModel>{field({.name = "username_login"})};
        open(Mode::Register, true, false, false);
        type("first_name", "سارا");
        type("username", c.typed);
        save();
        // Checked straight after the tap, without waiting for a reply, because the copy into the
        // customer happens inside save.
        EXPECT_EQ(app::currentCustomer().username, c.saved) << c.typed;
        stage_.settle();
    }
}

// A profile edit reports a refusal as a banner, where a sign-up raises an alert. Success counts
// one callback, shows a banner and returns to the root; a refusal leaves the form on top.
TEST_F(NewRegisterVCSaveTest, Edit_Outcomes_PopAndBannerOrErrorBanner) {
    app::currentCustomer().id = 7;
    struct Case {
        const char* name;
        Reply reply;
        int successes;
        std::vector<std::string> banners;
        std::vector<std::string> stack;
    };
    for (const auto& c : {Case{"success",
                               {.body = R"({"customer":{}})"},
                               1,
                               {"navigationBar|با موفقیت انجام شد."},
                               {"UIViewController"}},
                          Case{"refused",
                               kRefused,
                               0,
                               {"navigationBar|نام کاربری تکراری است"},
                               {"UIViewController", "NewRegisterVC"}}}) {
        support::LoopbackShop shop;
        shop.route("POST", kUpdate, c.reply);
        formtest::shop().ServerName = shop.baseURL();
        kit::Effects::shared().clear();
        successes_ = 0;
        stage_.navigation->popToRootViewController(false);
        open(Mode::Register, true, false, false);
        type("first_name", "سارا");
        save();
        // No request count is tested here, so the wait relies on the tap having already put the
        // indicator on the button; otherwise it would end on its first pass.
        ASSERT_TRUE(support::pumpUntil([&] {
            support::advance(1);
            return !app::UIViewExt::hasActivityIndicatory(stage_.saveButton());
        })) << c.name;
        EXPECT_EQ(successes_, c.successes) << c.name;
        EXPECT_EQ(FormStage::banners(), c.banners) << c.name;
        EXPECT_EQ(stack(), c.stack) << c.name;
    }
}

// Adds what checkout needs on top of the base setup: a known customer for the update path, a
// province list to resolve billing_state against, and the billing rows. The base SetUp must still
// run, as it sets the server address.
class NewRegisterVCCheckoutSaveTest : public NewRegisterVCSaveTest {
  protected:
    void SetUp() override {
        NewRegisterVCSaveTest::SetUp();
        app::currentCustomer().id = 7;
        formtest::shop().States = formtest::provinces();
        formtest::shop().custom_checkout_fields = std::vector<app::CustomFieldModel>{
            field({.name = "billing_first_name"}), field({.name = "billing_state", .kind = Kind::states}),
            field({.name = "billing_city", .kind = Kind::city}),
            field({.name = "billing_phone", .kind = Kind::mobile})};
    }
};

// The province decides which city row counts. For the first one the dropdown value is saved and
// the text row is ignored; for the second the text row is saved. The province is typed by name but
// stored by its id, TE or QM, and the country is filled in although no row exists for it.
TEST_F(NewRegisterVCCheckoutSaveTest, Checkout_Copies_CityByFlagStateByIdAndDefaultCountry) {
    shop_.route("POST", kUpdate, {.body = R"({"customer":{}})"});
    struct Case {
        const char* province;
        std::string city;
        std::string state;
    };
    for (const auto& c : {Case{"تهران", "ری", "TE"}, Case{"قم", "قم مرکزی", "QM"}}) {
        // Taken anew in each pass and read only before the reply is pumped in, so the checks see
        // what save wrote and not what the answer did. The "old" state and the preset company are
        // markers: the first must be replaced, the second must survive.
        auto& billing = *app::currentCustomer().billing_address;
        billing.state = "old";
        billing.company = "بی‌تغییر";
        // Billing and shipping are separate addresses; this marker shows that the billing city
        // does not spill over.
        app::currentCustomer().shipping_address->city = "shipping";
        auto form = open(Mode::Checkout, true);
        type("billing_first_name", "سارا");
        form->form()->rowBy("billing_state")->setBaseValue(std::string(c.province));
        if (c.state == "TE") {
            type("billing_city_dropdown", c.city);
            type("billing_city", "ignored");
        } else {
            type("billing_city", c.city);
        }
        // The map position is set on the form, not through a row, and must end up in the
        // customer's location.
        form->Address = app::LocationModel{};
        form->Address->lat = 35.7;
        form->Address->lng = 51.4;
        save();
        EXPECT_EQ(billing.first_name, "سارا");
        EXPECT_EQ(billing.city, c.city) << c.province;
        EXPECT_EQ(billing.state, c.state) << c.province;
        EXPECT_EQ(billing.country, "ایران");
        EXPECT_EQ(billing.company, "بی‌تغییر") << "a missing row leaves the field";
        EXPECT_EQ(app::currentCustomer().shipping_address->city, "shipping");
        EXPECT_DOUBLE_EQ(app::currentCustomer().location.lat, 35.7);
        ASSERT_TRUE(replied(shop_.requestCount()));
        stage_.settle();
    }
}

// The same stored phone is checked on both sides of the release: first to show it was saved
// without waiting for the server, then to show that a refusal does not undo it.
TEST_F(NewRegisterVCCheckoutSaveTest, Checkout_StoredBeforeTheReply_AndKeptAfterARefusal) {
    shop_.route("POST", kUpdate, kRefused);
    shop_.hold(kUpdate);
    auto form = open(Mode::Checkout, true);
    type("billing_first_name", "سارا");
    type("billing_phone", "09131234567");
    save();
    ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() == 1; }));
    EXPECT_EQ(stored("billing_address")["first_name"].stringValue(), "سارا");
    EXPECT_EQ(stored("billing_address")["phone"].stringValue(), "09131234567");
    shop_.release(kUpdate);
    ASSERT_TRUE(replied(1));
    EXPECT_EQ(stored("billing_address")["phone"].stringValue(), "09131234567");
    EXPECT_EQ(stage_.navigation->topViewController(), form);
}

// Day and time are positions in the lists below, which hold two days, the first with one slot and
// the second with none. Day 0 with slot 0 gives "day - slot"; day 1 without a slot, or day 0 with
// slot 5, gives the day name alone. Day 7, or no day at all, leaves the old text in place even
// when a slot is given.
TEST_F(NewRegisterVCCheckoutSaveTest, Checkout_DeliveryPositions_WriteDayAndSlotWithinTheLists) {
    shop_.route("POST", kUpdate, {.body = R"({"customer":{}})"});
    auto form = open(Mode::Checkout, true);
    type("billing_first_name", "سارا");
    app::ShopSendReceiveTimeModel times(
        kit::JSON::parse(R"({"options":[{"name":"شنبه","times":[{"name":"صبح"}]},{"name":"یکشنبه"}]})"));
    struct Case {
        std::optional<int> day;
        std::optional<int> time;
        std::string written;
    };
    for (const auto& c : {Case{0, 0, "شنبه - صبح"}, Case{1, std::nullopt, "یکشنبه"}, Case{0, 5, "شنبه"},
                          Case{7, 0, "unchanged"}, Case{std::nullopt, 0, "unchanged"}}) {
        app::currentCustomer().time_to_receive_order = "unchanged";
        form->shop_receive_times = times;
        form->checkout_receiveDay = c.day;
        form->checkout_receiveTime = c.time;
        save();
        EXPECT_EQ(app::currentCustomer().time_to_receive_order, c.written);
        // One form is saved five times, which works because checkout does not pop it. Each save
        // has to finish before the next tap.
        ASSERT_TRUE(replied(shop_.requestCount()));
    }
}

// Checkout stays on screen whatever the result. A success shows the "saved" banner, preceded by a
// thank-you in the status bar when there is no callback to take over. A refusal raises an alert,
// shows no banner and does not call successCB.
TEST_F(NewRegisterVCCheckoutSaveTest, Checkout_Outcomes_FollowTheResultTable) {
    struct Case {
        const char* name;
        Reply reply;
        bool withCallback;
        int successes;
        std::vector<std::string> banners;
        std::vector<std::string> alert;
    };
    for (const auto& c :
         {Case{"successWithCallback",
               {.body = R"({"customer":{}})"},
               true,
               1,
               {"navigationBar|اطلاعات با موفقیت ذخیره شد."},
               {}},
          Case{"successAlone",
               {.body = R"({"customer":{}})"},
               false,
               0,
               {"statusBar|ثبت نام با موفقیت انجام شد.", "navigationBar|اطلاعات با موفقیت ذخیره شد."},
               {}},
          Case{"refused", kRefused, true, 0, {}, {"خطا", "نام کاربری تکراری است", "باشه"}}}) {
        support::LoopbackShop shop;
        shop.route("POST", kUpdate, c.reply);
        formtest::shop().ServerName = shop.baseURL();
        kit::Effects::shared().clear();
        successes_ = 0;
        auto form = open(Mode::Checkout, true);
        if (!c.withCallback) form->successCB = nullptr;
        type("billing_first_name", "سارا");
        save();
        // Checkout covers the table as well as the button, so the wait below needs both indicators
        // to be gone.
        EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(form->tableView())) << c.name;
        ASSERT_TRUE(support::pumpUntil([&] {
            support::advance(1);
            return !app::UIViewExt::hasActivityIndicatory(stage_.saveButton()) &&
                   !app::UIViewExt::hasActivityIndicatory(form->tableView());
        })) << c.name;
        EXPECT_EQ(successes_, c.successes) << c.name;
        EXPECT_EQ(FormStage::banners(), c.banners) << c.name;
        for (const auto& banner : kit::Effects::shared().entries("banner")) {
            // Only the status bar banner has its duration checked; the values are recorded as
            // text, hence the comparison with "8".
            if (banner.field("placement") == "statusBar") {
                EXPECT_EQ(banner.field("duration"), "8") << c.name;
            }
        }
        support::ScreenProbe probe;
        EXPECT_EQ(probe.alertTexts(), c.alert) << c.name;
        EXPECT_EQ(stage_.navigation->viewControllers().back(), form) << c.name << ": never popped";
        if (auto alert = form->presentedViewController()) alert->dismiss(false);
        stage_.settle();
    }
}

TEST_F(NewRegisterVCSaveTest, Lottery_Outcomes_SuccessPopsFailureStaysWithTheText) {
    app::currentCustomer().id = 7;
    struct Case {
        const char* name;
        Reply reply;
        bool withCallback;
        int successes;
        std::vector<std::string> banners;
        std::size_t stackSize;
    };
    // The lottery service reports its error under data.error, a different shape from kRefused, and
    // the form must find the text there too.
    const Reply refused{.status = 403, .body = R"({"data":{"error":"ابتدا وارد شوید"}})"};
    // Without a completion the form still leaves after a success and never keeps its overlays.
    for (const auto& c :
         {Case{"success", {.body = R"({"success":true})"}, true, 1, {}, 1},
          Case{"refused", refused, true, 0, {"navigationBar|ابتدا وارد شوید"}, 2},
          Case{"successWithoutCallback", {.body = R"({"success":true})"}, false, 0, {}, 1},
          Case{"refusedWithoutCallback", refused, false, 0, {"navigationBar|ابتدا وارد شوید"}, 2}}) {
        support::LoopbackShop shop;
        shop.route("POST", kLottery, c.reply);
        shop.hold(kLottery);
        formtest::shop().ServerName = shop.baseURL();
        kit::Effects::shared().clear();
        successes_ = 0;
        stage_.navigation->popToRootViewController(false);
        // The initial city is replaced by typing, while code keeps its given value, so the body
        // check covers both an edited and an untouched row. The & and = in code test the escaping
        // of form fields.
        std::vector<app::CustomFieldModel> fields = {field({.name = "code", .value = "A&B=1"}),
                                                     field({.name = "city", .value = "قم"})};
        auto form = stage_.open([&](app::NewRegisterVC& screen) {
            screen.pageType = Mode::Lottery;
            screen.isEditOrNewUser = true;
            screen.customfieds = fields;
            if (c.withCallback) screen.successCB = [this] { ++successes_; };
        });
        type("city", "کاشان");
        // Only the latitude is set. It must reach the stored record before the reply, yet the
        // exact comparison of the body shows that it is not sent.
        form->Address = app::LocationModel{};
        form->Address->lat = 34.64;
        save();
        ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 1; })) << c.name;
        EXPECT_DOUBLE_EQ(stored("location")["lat"].doubleValue(), 34.64)
            << c.name << ": stored before the reply";
        shop.release(kLottery);
        // Fetched before the reply is pumped in, because a success pops the form; the wait must
        // keep watching this form's button.
        const auto button = stage_.saveButton();
        ASSERT_TRUE(support::pumpUntil([&] {
            support::advance(1);
            return !app::UIViewExt::hasActivityIndicatory(form->view()) &&
                   !app::UIViewExt::hasActivityIndicatory(button);
        })) << c.name;
        const auto body = support::queryFields(shop.lastRequest().body);
        EXPECT_EQ(body, (std::map<std::string, std::string>{
                            {"user_id", "7"}, {"code", "A&B=1"}, {"city", "کاشان"}}))
            << c.name;
        EXPECT_EQ(successes_, c.successes) << c.name;
        EXPECT_EQ(FormStage::banners(), c.banners) << c.name;
        // A size of 1 means only the root is left, 2 that the form is still on it.
        EXPECT_EQ(stage_.navigation->viewControllers().size(), c.stackSize) << c.name;
    }
}

// Both user_id and code start out as the customer id, and the fields are laid over them by name: a
// field called code replaces 7 with "K-1", and one called user_id replaces it with "8". A field
// that is not visible is sent as well.
TEST_F(NewRegisterVCSaveTest, Lottery_Body_CodeIsTheCustomerIdUnlessAFieldNamesIt) {
    app::currentCustomer().id = 7;
    shop_.route("POST", kLottery, {.body = R"({"success":true})"});
    struct Case {
        const char* name;
        std::vector<app::CustomFieldModel> fields;
        std::map<std::string, std::string> body;
    };
    const std::vector<Case> cases = {
        {"noFields", {}, {{"user_id", "7"}, {"code", "7"}}},
        {"ownFields",
         {field({.name = "phone", .value = "0913"}),
          field({.name = "unseen", .value = "x", .visible = false})},
         {{"user_id", "7"}, {"code", "7"}, {"phone", "0913"}, {"unseen", "x"}}},
        {"fieldsOverride",
         {field({.name = "user_id", .value = "8"}), field({.name = "code", .value = "K-1"})},
         {{"user_id", "8"}, {"code", "K-1"}}},
    };
    for (const auto& c : cases) {
        // All cases share shop_, so each one waits for one request more than were there before its
        // save.
        const std::size_t before = shop_.requestCount();
        stage_.open([&](app::NewRegisterVC& screen) {
            screen.pageType = Mode::Lottery;
            screen.isEditOrNewUser = true;
            screen.customfieds = c.fields;
        });
        save();
        ASSERT_TRUE(replied(before + 1)) << c.name;
        EXPECT_EQ(support::queryFields(shop_.lastRequest().body), c.body) << c.name;
        stage_.navigation->popToRootViewController(false);
    }
}

}  // namespace
