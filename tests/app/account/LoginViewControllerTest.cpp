/*
 * Drives the sign-in screen against a loopback shop server and checks what it sends, which panel
 * it shows and which shell hooks it fires. The fixture routes canned replies, opens the screen on
 * a stage, types into its fields and then pumps the run loop until a request or an alert appears.
 * SetUp() puts counters in place of two shell hooks and notes how many requests the server has
 * already seen; requestsTo() counts from there. Tests that loop over sign-ins call SetUp() again
 * for each case. The last test leaves the fixture aside and runs the real app delegate from forced
 * login to the normal root.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/LoginViewController.h"
#include "core/ShellHooks.h"
#include "models/CustomerModel.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITextField.h"

namespace {

using app::currentCustomer;
using app::CustomFieldModel;
using app::LoginViewController;
using namespace accounttest;

// Sets just the name, which the screen matches on, and the title, which it shows; the other
// members keep their defaults.
CustomFieldModel loginField(const std::string& name, const std::string& title) {
    CustomFieldModel field;
    field.name = name;
    field.title = title;
    return field;
}

// Shared by the user name rule test and by SetUp(). The two titles come back as the placeholders
// of the sign-in panel.
const std::vector<CustomFieldModel> kMobileLogin = {loginField("username_login", "شماره موبایل"),
                                                    loginField("password_login", "رمز عبور")};

TEST(LoginUserNameRule, DropsOneLeadingZeroOnlyWithTheUserNameLoginField) {
    // A list that is present but has no username_login entry. It is a different case from having
    // no list at all, and both must leave the typed name alone.
    const std::vector<CustomFieldModel> passwordOnly = {loginField("password_login", "رمز عبور")};
    const struct {
        const char* typed;
        const std::optional<std::vector<CustomFieldModel>>* fields;
        const char* sent;
    } cases[] = {
        {"09121234567", nullptr, "9121234567"},
        {"0", nullptr, ""},
        {"009121234567", nullptr, "09121234567"},
        {"abc", nullptr, "abc"},
        {" 0912", nullptr, " 0912"},
        {"", nullptr, ""},
    };
    // The three states of the setting: a list with the user name field, a list without it, and no
    // list.
    const std::optional<std::vector<CustomFieldModel>> withField = kMobileLogin;
    const std::optional<std::vector<CustomFieldModel>> without = passwordOnly;
    const std::optional<std::vector<CustomFieldModel>> none;
    for (const auto& c : cases) {
        // With the field present one leading zero goes and no more: "009121234567" becomes
        // "09121234567" and "0" becomes empty. " 0912" stays whole because its first character is
        // a space, not a zero.
        EXPECT_EQ(LoginViewController::userNameForRequest(c.typed, withField), c.sent) << c.typed;
        EXPECT_EQ(LoginViewController::userNameForRequest(c.typed, without), c.typed) << c.typed;
        EXPECT_EQ(LoginViewController::userNameForRequest(c.typed, none), c.typed) << c.typed;
    }
}

// Gives each test a signed-out start, a server of its own and counters for the shell hooks. The
// hooks capture this fixture, so they have to be installed again for each one.
class LoginViewControllerTest : public ::testing::Test {
  protected:
    // Also called by hand at the top of a loop pass. It does not clear the server's request log or
    // replace the stage; the log is handled by moving firstRequest_ forward, the stage by the next
    // open().
    void SetUp() override {
        resetAccount(shop_.baseURL(), &console_);
        // Taken after the reset, so requests the server has counted up to here stay out of
        // requestsTo().
        firstRequest_ = shop_.requestCount();
        menuReloads_ = 0;
        rootRebuilds_ = 0;
        // A test that needs other login fields has to change this before it opens the screen,
        // because the placeholders are taken while the view loads.
        shop().custom_login_fields = kMobileLogin;
        auto& hooks = app::ShellHooks::shared();
        hooks.reloadSideMenu = [this] { ++menuReloads_; };
        hooks.setupMenu = [this] { ++rootRebuilds_; };
    }

    // The flag is set before the screen goes on its stage, so it is in place when the screen
    // appears. Assigning stage_ also drops the stage of an earlier loop pass.
    std::shared_ptr<LoginViewController> open(bool forced = false) {
        auto screen = scene<LoginViewController>("LoginViewController");
        screen->ComeFromLForceLoging = forced;
        stage_ = Stage::around(screen);
        return screen;
    }

    // An expired panel counts as not shown, so false can mean hidden or gone. Just the panel's own
    // hidden flag is read, not those of the views around it.
    static bool shows(const std::weak_ptr<kit::UIView>& panel) {
        auto view = panel.lock();
        return view && !view->isHidden();
    }

    // Prepares the three replies a sign-in walks through: login, customer record, wallet credit.
    // The id goes into the login reply alone; the record's route is fixed to customer 7, so
    // another id would find no reply here.
    void routeSignIn(std::int64_t id) {
        shop_.route("POST", "zephlon/login",
                    {.body = R"({"success":true,"data":{"ID":)" + std::to_string(id) +
                             R"(,"data":{"credit":120000}}})"});
        shop_.route("GET", "zephlon/customers/7",
                    {.body = R"({"customer":{"id":7,"username":"sara","email":"sara.rezaei@example.ir",)"
                             R"("first_name":"سارا","last_name":"رضایی"}})"});
        // The path ends in the username from the customer reply above, so the two have to change
        // together.
        shop_.route("POST", "zephlon/get_wallet_credit/sara", {.body = R"({"success":true,"data":120000})"});
    }

    // Returns without waiting for a reply. Callers pump the run loop until the request or alert
    // they expect is there.
    void signIn(LoginViewController& screen, const std::string& name, const std::string& password) {
        screen.txt_email.lock()->setText(name);
        screen.txt_password.lock()->setText(password);
        screen.btn_login.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    }

    // The requests for the path since the last SetUp.
    std::vector<support::LoopbackShop::RecordedRequest> requestsTo(const std::string& path) const {
        // Paths are compared exactly as recorded, with a leading slash, although the routes in
        // this fixture are given without one.
        std::vector<support::LoopbackShop::RecordedRequest> found;
        const auto all = shop_.requests();
        // If the log held three requests at SetUp(), the scan starts at index 3, which is the
        // fourth request.
        for (std::size_t i = firstRequest_; i < all.size(); ++i)
            if (all[i].path == path) found.push_back(all[i]);
        return found;
    }

    // Members are destroyed in reverse order, so the stage and its screen go before the console
    // text and the server they may still use.
    support::LoopbackShop shop_;
    std::string console_;
    Stage stage_;
    std::size_t firstRequest_ = 0;
    int menuReloads_ = 0;
    int rootRebuilds_ = 0;
};

// Customer id 0 stands for signed out and gets the sign-in panel; any other id, here 7, gets the
// profile panel. The reset panel stays hidden in both.
TEST_F(LoginViewControllerTest, Appearing_ShowsThePanelOfTheSignInState) {
    const struct {
        std::int64_t id;
        bool login;
        bool profile;
    } cases[] = {{0, true, false}, {7, false, true}};
    for (const auto& c : cases) {
        currentCustomer().id = c.id;
        // Set in both cases, so the signed-out case also shows that an email without an id does
        // not bring up the profile.
        currentCustomer().email = "sara.rezaei@example.ir";
        auto screen = open();
        support::advance(1);  // the indicator's fade-out
        EXPECT_EQ(shows(screen->vw_login), c.login) << c.id;
        EXPECT_EQ(shows(screen->vw_userInfo), c.profile) << c.id;
        EXPECT_FALSE(shows(screen->vw_resetPasswordPanel)) << c.id;
        EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(screen->view())) << c.id;
        if (c.profile) {
            EXPECT_EQ(screen->txt_userInfoEmail.lock()->text(), "sara.rezaei@example.ir");
        }
        EXPECT_EQ(screen->navigationItem()->title(), "پروفایل");
    }
}

// The screen is opened without the cart flag, which is why its own top bar is expected to be gone.
TEST_F(LoginViewControllerTest, Loading_HidesTheTopBarMasksThePasswordAndTakesThePlaceholders) {
    auto screen = open();
    EXPECT_TRUE(screen->vw_topbar.lock()->isHidden());
    // Hiding a view does not release its layout space, so the height constraint has to be zero as
    // well or an empty strip would remain.
    EXPECT_EQ(screen->con_topbarHeight.lock()->constant(), 0);
    EXPECT_EQ(screen->lbl_title.lock()->text(), "ورود ");
    EXPECT_TRUE(screen->txt_password.lock()->isSecureTextEntry());
    EXPECT_FALSE(screen->txt_email.lock()->isSecureTextEntry());
    EXPECT_EQ(screen->txt_email.lock()->placeholder(), "شماره موبایل");
    EXPECT_EQ(screen->txt_password.lock()->placeholder(), "رمز عبور");
    EXPECT_EQ(screen->btn_exitFromAccount.lock()->title(kit::UIControlState::normal), "خروج از پروفایل");
    // Outside a tab bar the close button is there for the cart-entry top bar.
    EXPECT_FALSE(screen->btn_close.lock()->isHidden());
}

// Coming from the cart, the screen shows its own top bar and leaves the navigation title unset;
// otherwise it does the reverse. The label inside the bar gets its text either way.
TEST_F(LoginViewControllerTest, Loading_ByCartEntry_ShowsTheTopBarOrTheTabTitle) {
    const struct {
        bool fromCart;
        bool topBar;
        std::optional<std::string> title;
    } cases[] = {{false, false, "پروفایل"}, {true, true, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromCart);
        auto screen = scene<LoginViewController>("LoginViewController");
        screen->ComeFromShoppingCart = c.fromCart;
        stage_ = Stage::around(screen);
        EXPECT_EQ(shows(screen->vw_topbar), c.topBar);
        // Any positive height passes for the cart entry, so a change of the bar's size does not
        // break this test.
        EXPECT_EQ(screen->con_topbarHeight.lock()->constant() > 0, c.topBar);
        EXPECT_EQ(screen->navigationItem()->title(), c.title);
        EXPECT_EQ(screen->lbl_title.lock()->text(), "ورود ");
    }
}

TEST_F(LoginViewControllerTest, Loading_StylesThePanelsFromThePalette) {
    // Registered before the screen opens, so the profile picture finds an image of this name when
    // the view loads.
    kit::UIImage::registerNamed("user",
                                std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "user"}));
    auto screen = open();
    using app::UIColorExt::my;
    auto colour = [](my role, const char* alpha = "FF") { return app::UIColorExt::color(role, alpha); };
    // An empty colour means that property is not checked for the button. The corner radius is
    // checked for all rows, with 0 for the plain text buttons.
    const struct {
        const char* name;
        std::weak_ptr<kit::UIButton> button;
        std::optional<kit::UIColor> title;
        std::optional<kit::UIColor> background;
        kit::CGFloat radius;
    } buttons[] = {
        {"close", screen->btn_close, std::nullopt, colour(my::red, "55"), 5},
        {"sign in", screen->btn_login, colour(my::white), colour(my::navigtionbar), 5},
        {"create account", screen->btn_ShowRegister, colour(my::white), colour(my::priceColor), 5},
        {"change address", screen->btn_changeAddress, colour(my::priceColor), std::nullopt, 0},
        {"edit", screen->btn_editInfo, colour(my::priceColor), std::nullopt, 0},
        {"sign out", screen->btn_exitFromAccount, colour(my::red), std::nullopt, 0},
        {"send reset", screen->btn_resetpassword, std::nullopt, std::nullopt, 5},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto button = b.button.lock();
        // Leaves the test on failure, so the lines below never use a null button.
        ASSERT_TRUE(button);
        if (b.title) {
            EXPECT_EQ(button->titleColor(kit::UIControlState::normal), *b.title);
        }
        if (b.background) {
            EXPECT_EQ(button->backgroundColor(), *b.background);
        }
        EXPECT_EQ(button->layer()->cornerRadius(), b.radius);
    }
    EXPECT_EQ(screen->vw_login.lock()->backgroundColor(), colour(my::white));
    EXPECT_EQ(screen->vw_userInfo.lock()->backgroundColor(), colour(my::navigtionbar));
    EXPECT_EQ(screen->vw_topbar.lock()->backgroundColor(), colour(my::navigtionbar));
    EXPECT_EQ(screen->lbl_title.lock()->textColor(), colour(my::navigtionbarTitle));
    // Each field is underlined by one line of its own in the off-white.
    for (const auto& field :
         {screen->txt_email.lock(), screen->txt_password.lock(), screen->txt_resetPasswordEmail.lock()}) {
        // Counts the subviews with exactly the underline colour. A result of 1 catches a missing
        // line as well as one added twice.
        int lines = 0;
        for (const auto& sub : field->subviews())
            lines += sub->backgroundColor() == colour(my::whitedark) ? 1 : 0;
        EXPECT_EQ(lines, 1);
    }
    auto picture = screen->img_userProfile.lock();
    ASSERT_TRUE(picture->image());
    EXPECT_EQ(picture->image()->name(), "user");
    EXPECT_EQ(picture->contentMode(), kit::UIViewContentMode::scaleAspectFill);
    EXPECT_TRUE(picture->clipsToBounds());
}

// With no field list the placeholders must end up without a value, so no text set in the scene may
// remain.
TEST_F(LoginViewControllerTest, Loading_WithoutLoginFields_ClearsThePlaceholders) {
    shop().custom_login_fields.reset();
    auto screen = open();
    EXPECT_FALSE(screen->txt_email.lock()->placeholder());
    EXPECT_FALSE(screen->txt_password.lock()->placeholder());
}

TEST_F(LoginViewControllerTest, TapOutsideTheFields_EndsEditing) {
    auto screen = open();
    auto field = screen->txt_email.lock();
    // The field has to be editing first; otherwise the final check would pass without the tap
    // doing anything.
    ASSERT_TRUE(field->becomeFirstResponder());
    // A view without recognizers yields an empty list here, so the size check below fails instead
    // of a missing value being read.
    const auto recognizers = screen->view()->gestureRecognizers().value_or(kit::UIView::GestureRecognizers{});
    ASSERT_EQ(recognizers.size(), 1u) << "added once, when the view loads";
    ASSERT_TRUE(recognizers.front()->fire());
    EXPECT_FALSE(field->isEditing());
}

// The screen is presented over another controller because dismissing needs something beneath to
// return to. The cart flag brings up the top bar that belongs to the close button.
TEST_F(LoginViewControllerTest, Close_DismissesTheScreen) {
    auto beneath = kit::make<kit::UIViewController>();
    stage_ = Stage::around(beneath);
    auto screen = scene<LoginViewController>("LoginViewController");
    screen->ComeFromShoppingCart = true;
    beneath->present(screen, false);
    stage_.settle();
    // The presentation starts from the controller beneath but is looked up on its navigation
    // controller. Checking it here makes sure that the null result at the end comes from the tap.
    ASSERT_EQ(stage_.navigation->presentedViewController(), screen);
    ASSERT_EQ(screen->btn_close.lock()->simulateTap(), std::nullopt);
    stage_.settle();
    support::advance(1);
    EXPECT_EQ(stage_.navigation->presentedViewController(), nullptr);
}

// The window, tab bar and navigation controller are built by hand around the screen. This is the
// counterpart of the loading test, where the close button stays visible outside a tab bar.
TEST_F(LoginViewControllerTest, InsideATabBar_HidesTheCloseButton) {
    auto screen = scene<LoginViewController>("LoginViewController");
    auto tabs = kit::make<kit::UITabBarController>();
    tabs->setViewControllers({kit::make<kit::UINavigationController>(screen)});
    auto window = kit::make<kit::UIWindow>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(screen->btn_close.lock()->isHidden());
}

TEST_F(LoginViewControllerTest, SignIn_SendsTheNameWithoutItsZeroAndShowsTheProfile) {
    routeSignIn(7);
    auto screen = open();
    // The password holds & and =, the separators of a form body, plus Persian digits. Sent without
    // escaping, it would be cut at the & and the comparison below would fail.
    signIn(*screen, "09121234567", "رمز-۱۲۳&=");
    // The credit request is the last step and its path needs the username from the customer reply,
    // so once it arrives the login and customer replies have been handled.
    ASSERT_TRUE(support::pumpUntil([&] { return !requestsTo("/zephlon/get_wallet_credit/sara").empty(); }));

    const auto login = requestsTo("/zephlon/login");
    ASSERT_EQ(login.size(), 1u);
    const auto fields = support::queryFields(login[0].body);
    EXPECT_EQ(fields.at("username"), "9121234567");
    EXPECT_EQ(fields.at("password"), "رمز-۱۲۳&=");
    EXPECT_TRUE(shows(screen->vw_userInfo));
    EXPECT_FALSE(shows(screen->vw_login));
    EXPECT_EQ(screen->txt_userInfoEmail.lock()->text(), "sara.rezaei@example.ir");
    // At least one side menu reload is required and the exact number is left open. The root must
    // stay as it is because the screen was not opened as the forced login.
    EXPECT_GE(menuReloads_, 1);
    EXPECT_EQ(rootRebuilds_, 0);
    // The password must not show up in the console text; its part before the separators is what is
    // searched for.
    EXPECT_EQ(console_.find("رمز-۱۲۳"), std::string::npos);
}

// Covers a refusal in the login reply, a server error that brings its own text, and a login that
// succeeds but leads to a customer record with id 0.
TEST_F(LoginViewControllerTest, SignIn_Refused_AlertsAndKeepsTheSignInPanel) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        const char* message;
    } cases[] = {
        // The customer model's own text, with its full stop.
        {"idZero", {.body = R"({"success":false,"data":{"ID":0}})"}, "نام کاربری یا رمزعبور صحیح نمی باشد."},
        {"serverError",
         {.status = 500, .body = R"({"success":false,"data":{"error":"حساب کاربری مسدود است."}})"},
         "حساب کاربری مسدود است."},
        // Signed in, but the customer record has no id: the screen's own text, without the full stop.
        {"customerWithoutId",
         {.body = R"({"success":true,"data":{"ID":7,"data":{"credit":0}}})"},
         "نام کاربری یا رمزعبور صحیح نمی باشد"},
    };
    for (const auto& c : cases) {
        SetUp();
        shop_.route("POST", "zephlon/login", c.reply);
        // Matters for customerWithoutId, whose login reply names customer 7; the record returned
        // for it then has id 0.
        shop_.route("GET", "zephlon/customers/7", {.body = R"({"customer":{"id":0,"username":""}})"});
        auto screen = open();
        signIn(*screen, "sara", "اشتباه");
        // Built after open(), because the probe is bound to the window of the current stage.
        support::ScreenProbe probe(stage_.window);
        ASSERT_TRUE(support::pumpUntil([&] { return !probe.alertTexts().empty(); })) << c.name;
        const auto texts = probe.alertTexts();
        // The first text is the alert's title and the second its message.
        EXPECT_EQ(texts.at(0), "خطا") << c.name;
        if (c.message) {
            EXPECT_EQ(texts.at(1), c.message) << c.name;
        }
        EXPECT_FALSE(texts.at(1).empty()) << c.name;
        support::advance(1);
        EXPECT_TRUE(shows(screen->vw_login)) << c.name;
        // Both fields keep what was typed, so the user can correct it without starting over.
        EXPECT_EQ(screen->txt_email.lock()->text(), "sara") << c.name;
        EXPECT_EQ(screen->txt_password.lock()->text(), "اشتباه") << c.name;
        EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(screen->view())) << c.name;
        // Closes the alert before the next case. A false result is the good outcome here: the call
        // hands back a value that tests true when the tap did not work.
        ASSERT_FALSE(probe.tapAlertAction("باشه")) << c.name;
    }
}

// The root is rebuilt when the forced flag is set and the cart flag is not. With both set the cart
// wins, and the sign-in goes on as usual with credit request and menu reload.
TEST_F(LoginViewControllerTest, SignIn_AsTheForcedLoginRoot_RebuildsTheRootAndNothingElse) {
    const struct {
        bool forced;
        bool fromCart;
        int rebuilds;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        SetUp();
        routeSignIn(7);
        auto screen = scene<LoginViewController>("LoginViewController");
        screen->ComeFromLForceLoging = c.forced;
        screen->ComeFromShoppingCart = c.fromCart;
        stage_ = Stage::around(screen);
        signIn(*screen, "sara", "درست");
        // The end of a sign-in differs by case. A rebuild sends no credit request from this
        // screen, so waiting for one there would time out; the other cases wait for it as their
        // last step.
        ASSERT_TRUE(support::pumpUntil([&] {
            return currentCustomer().id == 7 && !requestsTo("/zephlon/customers/7").empty() &&
                   (c.rebuilds == 1 || !requestsTo("/zephlon/get_wallet_credit/sara").empty());
        }));
        // Lets queued work run before counting, so a late rebuild or credit request is still
        // noticed.
        stage_.settle();
        EXPECT_EQ(rootRebuilds_, c.rebuilds) << c.forced << c.fromCart;
        // The forced root asks for no credit from here: the rebuilt root shows its own.
        EXPECT_EQ(requestsTo("/zephlon/get_wallet_credit/sara").empty(), c.rebuilds == 1);
        EXPECT_EQ(menuReloads_ > 0, c.rebuilds == 0);
    }
}

// The whole road: the app's own forced-login root, a sign-in, and the normal root in its place.
TEST(LoginForcedRoot, SignIn_ReplacesTheForcedRootByTheTabBarAndSideMenu) {
    // A plain TEST on purpose: the fixture would put a counter in place of the menu hook, and here
    // the real replacement of the root has to happen.
    support::LoopbackShop shop;
    resetAccount(shop.baseURL());
    shop.route("POST", "zephlon/login", {.body = R"({"success":true,"data":{"ID":7,"data":{"credit":0}}})"});
    shop.route("GET", "zephlon/customers/7",
               {.body = R"({"customer":{"id":7,"username":"sara","email":"sara.rezaei@example.ir"}})"});
    auto delegate = std::make_shared<app::AppDelegate>();
    kit::UIApplication::shared().setDelegate(delegate);
    ASSERT_TRUE(delegate->didFinishLaunchingWithOptions(kit::UIApplication::shared(), nullptr));
    // Called after the launch, so the forced login is the root whatever the launch itself had put
    // up.
    delegate->SetupMenuForceLogin();
    kit::RunLoop::main().runUntilIdle();
    auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(
        delegate->centerContainer->centerViewController());
    ASSERT_TRUE(navigation);
    auto login = std::dynamic_pointer_cast<LoginViewController>(navigation->topViewController());
    ASSERT_TRUE(login);

    login->txt_email.lock()->setText("sara");
    login->txt_password.lock()->setText("رمز-درست");
    login->btn_login.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    // The centre is a navigation controller before the sign-in and a tab bar controller after it.
    // The cast gives null until the change, which serves as the signal to keep waiting.
    ASSERT_TRUE(support::pumpUntil([&] {
        return std::dynamic_pointer_cast<app::MainTabbarViewController>(
                   delegate->centerContainer->centerViewController()) != nullptr;
    }));
    // The container is read from the delegate again, so this holds whether the old container was
    // kept or a new one was made.
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->centerContainer);
    EXPECT_TRUE(delegate->centerContainer->rightDrawerViewController()) << "the side menu is back";
    // The delegate was set on the shared application, which outlives this test, so the platform
    // has to be reset before the next one.
    kit::testing::resetPlatform();
}

}  // namespace
