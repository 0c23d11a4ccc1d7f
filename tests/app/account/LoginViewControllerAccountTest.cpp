/*
 * Tests the account screen: its page indicator, password reset, sign-out and hand-offs to the
 * customer form. The fixture points a clean platform at a loopback shop, swaps the shell hooks for
 * counters and stages the screen. Tests then act through the screen's outlets and actions and read
 * back panels, banners, requests and counters. Replies arrive while the run loop turns, so a test
 * that needs one pumps until its effect shows. One test calls SetUp again for each case, so SetUp
 * has to restart all that the checks count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AccountTestSupport.h"
#include "account/LoginViewController.h"
#include "account/OrderHistoryViewController.h"
#include "cart/ShoppingCart.h"
#include "core/ShellHooks.h"
#include "forms/NewRegisterVC.h"
#include "models/CustomerModel.h"
#include "models/ProductsModel.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPageControl.h"
#include "uikit/UITextField.h"

namespace {

using app::currentCustomer;
using app::LoginViewController;
using app::NewRegisterVC;
using namespace accounttest;

TEST(LoginPageIndicator, PageSwitchesAtHalfAWidthAndIsZeroWithoutAWidth) {
    const double inf = std::numeric_limits<double>::infinity();
    // A zero or negative width gives page 0, as do an infinite offset and NaN. The huge finite
    // offset must stop at the largest int, because converting a double beyond the int range is
    // undefined in C++.
    const struct {
        double x;
        double w;
        int page;
    } cases[] = {
        {0, 320, 0},
        {159, 320, 0},
        {160, 320, 1},
        {320, 320, 1},
        {480, 320, 2},
        {0, 0, 0},
        {160, 0, 0},
        {160, -320, 0},
        {inf, 320, 0},
        {NAN, 320, 0},
        {1e300, 320, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginViewController::pageFor(c.x, c.w), c.page) << c.x << " / " << c.w;
}

class LoginAccountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAccount(shop_.baseURL());
        // Marks where this setup's requests begin; the shop keeps its record when SetUp runs
        // again.
        first_ = shop_.requestCount();
        menuReloads_ = 0;
        rootRebuilds_ = 0;
        auto& hooks = app::ShellHooks::shared();
        // The hooks only count their calls. They capture the fixture, so they are valid only while
        // it lives.
        hooks.reloadSideMenu = [this] { ++menuReloads_; };
        hooks.setupMenu = [this] { ++rootRebuilds_; };
        screen_ = scene<LoginViewController>("LoginViewController");
        stage_ = Stage::around(screen_);
    }

    // The path keeps the address table's leading "/" after the server's own.
    std::vector<support::LoopbackShop::RecordedRequest> resetRequests() const {
        // Starts at first_ and skips other paths, so further requests made by the screen do not
        // disturb the count.
        std::vector<support::LoopbackShop::RecordedRequest> found;
        const auto all = shop_.requests();
        for (std::size_t i = first_; i < all.size(); ++i)
            if (all[i].path == "//zephlon/reset_password") found.push_back(all[i]);
        return found;
    }

    // A panel that no longer exists counts as not shown. Only its own hidden flag is read, not
    // those of the views above it.
    bool shows(const std::weak_ptr<kit::UIView>& panel) const {
        auto view = panel.lock();
        return view && !view->isHidden();
    }

    // Settles after firing the button, so callers can check panels and the navigation stack right
    // away.
    void tap(const std::weak_ptr<kit::UIButton>& button) {
        button.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        stage_.settle();
    }

    // Null when another kind of screen is on top, so callers assert the result before using it.
    std::shared_ptr<NewRegisterVC> pushedForm() const {
        return std::dynamic_pointer_cast<NewRegisterVC>(stage_.navigation->topViewController());
    }

    // Declared before the stage and the screen, so it is destroyed after them and the server
    // outlives the screen that talks to it.
    support::LoopbackShop shop_;
    std::size_t first_ = 0;
    Stage stage_;
    std::shared_ptr<LoginViewController> screen_;
    int menuReloads_ = 0;
    int rootRebuilds_ = 0;
};

TEST_F(LoginAccountTest, ProfilePictures_SwipeToTheSecondPage_MovesTheIndicator) {
    // An id other than 0 stands for a signed-in customer, and it has to be set before the screen
    // decides which panel to show.
    currentCustomer().id = 7;
    screen_->CheckWhichViewShowen();
    auto scroll = screen_->scrollView.lock();
    const double width = scroll->frame().width();
    // Stops at exactly half the width, the smallest offset that counts as page 1. The indicator is
    // read only after the scrolling has ended.
    ASSERT_FALSE(scroll->simulateDrag({width / 2, 0}, true));
    scroll->simulateEndDecelerating();
    EXPECT_EQ(screen_->pageControl.lock()->currentPage(), 1);
    ASSERT_FALSE(scroll->simulateDrag({0, 0}, true));
    scroll->simulateEndDecelerating();
    EXPECT_EQ(screen_->pageControl.lock()->currentPage(), 0);
}

TEST_F(LoginAccountTest, ForgotPassword_ThenCancel_BringsTheSignInPanelBackWithoutARequest) {
    screen_->btn_forgetPasswordWithSender(nullptr);
    EXPECT_FALSE(shows(screen_->vw_login));
    EXPECT_TRUE(shows(screen_->vw_resetPasswordPanel));
    tap(screen_->btn_cancelResetPassword);
    EXPECT_TRUE(shows(screen_->vw_login));
    EXPECT_FALSE(shows(screen_->vw_resetPasswordPanel));
    // Opening and cancelling the panel must not reach the shop; only sending does.
    EXPECT_TRUE(resetRequests().empty());
}

// One shop reply with the banner and panel state it must lead to. The name becomes the suffix of
// the generated test.
struct ResetCase {
    const char* name;
    support::LoopbackShop::Reply reply;
    const char* banner;
    bool panelStaysOpen;
};

class LoginResetTest : public LoginAccountTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(LoginResetTest, Send_ShowsTheBannerOfTheReplyAndRemovesTheIndicator) {
    const auto& c = GetParam();
    shop().custom_login_fields = std::vector<app::CustomFieldModel>{[] {
        app::CustomFieldModel field;
        field.name = "username_login";
        return field;
    }()};
    // Routed before the tap, so the reply is ready when the request comes in. The path has the
    // same double slash that resetRequests looks for.
    shop_.route("POST", "//zephlon/reset_password", c.reply);
    screen_->btn_forgetPasswordWithSender(nullptr);
    screen_->txt_resetPasswordEmail.lock()->setText("09351112233");
    tap(screen_->btn_resetpassword);
    // The banner is the sign that the reply has been handled. If none comes, the test ends here,
    // as the later checks would mean nothing.
    ASSERT_TRUE(support::pumpUntil([&] { return !bannerTitles().empty(); }));
    stage_.settle();
    support::advance(1);  // the indicator's fade-out

    const auto sent = resetRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The number goes out without its leading zero, 09351112233 becoming 9351112233, and as the
    // only field. The text field itself must keep what was typed.
    EXPECT_EQ(support::queryFields(sent[0].body),
              (std::map<std::string, std::string>{{"user_login", "9351112233"}}));
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{c.banner});
    // Exactly one of the two panels is shown: a failed reset leaves the form open for another try,
    // and a successful one returns to the sign-in.
    EXPECT_EQ(shows(screen_->vw_resetPasswordPanel), c.panelStaysOpen);
    EXPECT_EQ(shows(screen_->vw_login), !c.panelStaysOpen);
    EXPECT_EQ(screen_->txt_resetPasswordEmail.lock()->text(), "09351112233");
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(screen_->view()));
}

// Only an explicit success of true closes the panel. A reply without that field counts as refused,
// and a status of 500 gives the general connection banner, not the error text in its body.
INSTANTIATE_TEST_SUITE_P(Replies, LoginResetTest,
                         ::testing::Values(ResetCase{"sent",
                                                     {.body = R"({"success":true})"},
                                                     "ایمیل بازیابی رمزعبور، با موفقیت برایتان ارسال شد",
                                                     false},
                                           ResetCase{"refused",
                                                     {.body = R"({"success":false})"},
                                                     "ایمیل یا نام کاربری وارد شده معتبر نمی باشد",
                                                     true},
                                           ResetCase{"withoutSuccess",
                                                     {.body = R"({"data":{}})"},
                                                     "ایمیل یا نام کاربری وارد شده معتبر نمی باشد",
                                                     true},
                                           ResetCase{"serverError",
                                                     {.status = 500,
                                                      .body = R"({"data":{"error":"خطای داخلی سرور"}})"},
                                                     "در اتصال به سرور خطایی رخ داد. لطفا مجددا تلاش کنید",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginAccountTest, ReturningToTheTab_ClosesAnOpenResetPanel) {
    screen_->btn_forgetPasswordWithSender(nullptr);
    // Called directly to stand for coming back to the tab, without leaving it first.
    screen_->viewWillAppear(false);
    EXPECT_FALSE(shows(screen_->vw_resetPasswordPanel));
    EXPECT_TRUE(shows(screen_->vw_login));
}

TEST_F(LoginAccountTest, SignOut_ForgetsTheCustomerAndThePasswordKeepsTheCartAndShowsTheSignIn) {
    currentCustomer().id = 7;
    currentCustomer().email = "sara.rezaei@example.ir";
    currentCustomer().save();
    auto product = std::make_shared<app::ProductsModel>();
    product->id = 12;
    product->title = "چای سبز";
    app::ShoppingCart::shared().addItem(product);
    // Stores the basket so that the new ShoppingCart built at the end has something to load; the
    // shared one alone would not show whether the stored copy survived.
    app::ShoppingCart::shared().saveBasket();
    screen_->CheckWhichViewShowen();
    // Both fields are filled before signing out, to show that only the password is cleared.
    screen_->txt_email.lock()->setText("demo");
    screen_->txt_password.lock()->setText("demo1234");
    tap(screen_->btn_exitFromAccount);

    EXPECT_EQ(currentCustomer().id, 0);
    EXPECT_EQ(screen_->txt_password.lock()->text(), "") << "no password waits in the sign-in form";
    EXPECT_EQ(screen_->txt_email.lock()->text(), "demo");
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"با موفقیت خارج شدید."});
    EXPECT_EQ(menuReloads_, 1);
    EXPECT_TRUE(shows(screen_->vw_login));
    EXPECT_FALSE(shows(screen_->vw_userInfo));
    EXPECT_EQ(app::ShoppingCart::shared().CartItems().size(), 1u);
    EXPECT_EQ(app::ShoppingCart().CartItems().size(), 1u) << "the stored basket stays";
}

TEST_F(LoginAccountTest, HandOffs_OpenTheCustomerFormInTheirMode) {
    using Type = NewRegisterVC::RegisterPageTypeEnum;
    // Only registering asks for a password, and only the address change opens the form in checkout
    // mode, without a completion to call. The actions are member pointers, so one loop can run all
    // three.
    const struct {
        const char* name;
        void (LoginViewController::*action)(const kit::Object::Sender&);
        Type type;
        bool password;
        bool edit;
        bool completion;
    } cases[] = {
        {"edit", &LoginViewController::btn_editInfoWithSender, Type::Register, false, true, true},
        {"register", &LoginViewController::btn_showregisterWithSender, Type::Register, true, false, true},
        {"address", &LoginViewController::btn_changeAddressWithSender, Type::Checkout, false, true, false},
    };
    for (const auto& c : cases) {
        ((*screen_).*c.action)(nullptr);
        stage_.settle();
        auto form = pushedForm();
        ASSERT_TRUE(form) << c.name;
        EXPECT_EQ(form->pageType, c.type) << c.name;
        EXPECT_EQ(form->showPassword, c.password) << c.name;
        EXPECT_EQ(form->showRepeatPassword, c.password) << c.name;
        EXPECT_EQ(form->isEditOrNewUser, c.edit) << c.name;
        EXPECT_EQ(static_cast<bool>(form->successCB), c.completion) << c.name;
        // Brings the account screen back to the top; otherwise the next case could find this form
        // and pass without opening its own.
        stage_.navigation->popViewController(false);
        stage_.settle();
    }
}

TEST_F(LoginAccountTest, MyOrders_Tap_PushesTheOrderHistory) {
    tap(screen_->btn_showhistory);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<app::OrderHistoryViewController>(stage_.navigation->topViewController()));
}

TEST_F(LoginAccountTest, SignUpCompletion_BannersAndRebuildsByTheEntryFlags) {
    // Each flag adds its own banner: coming from the cart also reloads the menu, and a forced
    // sign-in also rebuilds the root. Both together give 2 banners, 1 reload and 1 rebuild. With
    // an id of 0 nothing happens, whatever the flags.
    const struct {
        bool fromCart;
        bool forced;
        std::int64_t id;
        std::size_t banners;
        int menuReloads;
        int rebuilds;
    } cases[] = {
        {false, false, 9, 0, 0, 0}, {true, false, 9, 1, 1, 0}, {false, true, 9, 1, 0, 1},
        {true, true, 9, 2, 1, 1},   {true, true, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Gives each case a fresh screen, no banners and counters at zero, on the same running
        // shop.
        SetUp();
        screen_->ComeFromShoppingCart = c.fromCart;
        screen_->ComeFromLForceLoging = c.forced;
        screen_->btn_showregisterWithSender(nullptr);
        stage_.settle();
        auto form = pushedForm();
        ASSERT_TRUE(form);
        // The customer is filled in after the form opens and before its completion runs, in place
        // of a real registration; no form is submitted.
        currentCustomer().id = c.id;
        currentCustomer().email = "nima.karimi@example.ir";
        form->successCB();
        for (const auto& title : bannerTitles()) EXPECT_EQ(title, "ثبت نام با موفقیت انجام شد.");
        EXPECT_EQ(bannerTitles().size(), c.banners) << c.fromCart << c.forced << c.id;
        EXPECT_EQ(menuReloads_, c.menuReloads) << c.fromCart << c.forced << c.id;
        EXPECT_EQ(rootRebuilds_, c.rebuilds) << c.fromCart << c.forced << c.id;
        // For a guest the completion does nothing, so there is no email to check.
        if (c.id != 0) {
            EXPECT_EQ(screen_->txt_userInfoEmail.lock()->text(), "nima.karimi@example.ir");
        }
    }
}

TEST_F(LoginAccountTest, EditCompletion_ShowsTheStoredEmailAndAsksForTheCredit) {
    // The path ends in the user name set further down; the two must agree for the credit to be
    // found.
    shop_.route("POST", "zephlon/get_wallet_credit/nima", {.body = R"({"success":true,"data":5000})"});
    screen_->btn_editInfoWithSender(nullptr);
    stage_.settle();
    auto form = pushedForm();
    ASSERT_TRUE(form);
    // The same completion runs twice, first as a guest and then as a customer, so it has to look
    // at the customer when called, not when the form was opened.
    form->successCB();
    EXPECT_EQ(menuReloads_, 0) << "a guest's completion does nothing";
    currentCustomer().id = 11;
    currentCustomer().username = "nima";
    currentCustomer().email = "nima.karimi@example.ir";
    form->successCB();
    EXPECT_EQ(screen_->txt_userInfoEmail.lock()->text(), "nima.karimi@example.ir");
    // At least one reload is required; the exact number is left open.
    EXPECT_GE(menuReloads_, 1);
    // The credit comes with the shop's reply, after the completion has returned, so the test waits
    // for the 5000 from the route.
    ASSERT_TRUE(support::pumpUntil([&] { return currentCustomer().credit == 5000; }));
}

}  // namespace
