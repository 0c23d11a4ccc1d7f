/*
 * Handles password reset, the customer form hand-offs, sign-out and the paged profile area of the
 * login screen. Each hand-off creates a form, sets its mode and flags, gives it a completion
 * callback where one is needed, and pushes it on the navigation stack. The callbacks return here,
 * check that a customer is signed in and refresh the panels through CheckWhichViewShowen. Side
 * menu and root are reached through shared hooks, so this code does not depend on the shell that
 * sets them.
 */
#include <cmath>

#include "account/LoginViewController.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/GlobalFunctions.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITextField.h"

// The reset-password panel and the profile panel's hand-offs to the customer form.
namespace app {

namespace {

using Type = NewRegisterVC::RegisterPageTypeEnum;

constexpr const char* kCustomerForm = "NewRegisterVC";
constexpr const char* kOrderHistory = "OrderHistoryViewController";
constexpr const char* kUserLogin = "user_login";
constexpr const char* kResetSent = "ایمیل بازیابی رمزعبور، با موفقیت برایتان ارسال شد";
constexpr const char* kResetRefused = "ایمیل یا نام کاربری وارد شده معتبر نمی باشد";
constexpr const char* kConnectionError = "در اتصال به سرور خطایی رخ داد. لطفا مجددا تلاش کنید";
constexpr const char* kSignedOut = "با موفقیت خارج شدید.";
constexpr const char* kSignedUp = "ثبت نام با موفقیت انجام شد.";

}  // namespace

int LoginViewController::pageFor(kit::CGFloat x, kit::CGFloat w) {
    // Written as !(w > 0) so that a NaN width also returns 0; w <= 0 would let it through.
    if (!(w > 0) || !std::isfinite(x) || !std::isfinite(w)) return 0;
    // Rounds to the nearest page, moving on at the halfway point. With w = 320, x = 159 gives
    // floor(-0.003) + 1 = 0, x = 160 gives floor(0) + 1 = 1, and x = 320 gives floor(0.5) + 1 = 1.
    const double page = std::floor((x - w / 2) / w) + 1;
    // Casting a double outside the int range is undefined, so a huge offset or a tiny width is
    // clamped first. An offset left of the first page can give a negative page.
    if (page > INT32_MAX) return INT32_MAX;
    if (page < INT32_MIN) return INT32_MIN;
    return static_cast<int>(page);
}

void LoginViewController::BindResetPasswordFields() {
    if (auto field = txt_resetPasswordEmail.lock())
        UIViewExt::addBorderWithEdges(*field, kit::UIRectEdge::bottom,
                                      UIColorExt::color(UIColorExt::my::whitedark), 1);
    if (auto send = btn_resetpassword.lock()) UIViewExt::roundCorners(*send, 5);
}

void LoginViewController::btn_forgetPasswordWithSender(const kit::Object::Sender&) {
    // The sign-in and reset panels share one frame, so one is hidden as the other is shown. The
    // cancel action is the exact reverse.
    if (auto login = vw_login.lock()) login->setHidden(true);
    if (auto reset = vw_resetPasswordPanel.lock()) reset->setHidden(false);
}

void LoginViewController::btn_cancelResetPasswordWithSender(const kit::Object::Sender&) {
    if (auto reset = vw_resetPasswordPanel.lock()) reset->setHidden(true);
    if (auto login = vw_login.lock()) login->setHidden(false);
}

void LoginViewController::btn_resetPasswordWithSender(const kit::Object::Sender&) {
    view()->endEditing(true);
    UIViewControllerExt::loadingShow(*this);
    auto field = txt_resetPasswordEmail.lock();
    // The name gets the same leading-zero treatment as at sign-in, so both requests identify the
    // customer alike.
    const std::string name = userNameForRequest(field ? field->text() : "",
                                                GlobalVariables::shared().ShopSetting.custom_login_fields);
    // The strong reference keeps the screen alive until one of the two callbacks has run and
    // removed the loading view.
    auto self = sharedAs<LoginViewController>();
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::ResetPasswordUrl), kit::JSON::object({{kUserLogin, name}}),
        [self](const kit::JSON& reply) {
            if (reply["success"].boolValue()) {
                GlobalFunctions::showSuccessWhistle(kit::localized(kResetSent));
                // Cancel is reused to return to the sign-in panel; it ignores the sender. After a
                // refusal the panel stays open, so the name can be corrected and sent again.
                self->btn_cancelResetPasswordWithSender(self);
            } else {
                GlobalFunctions::showWarningWhistle(kit::localized(kResetRefused));
            }
            UIViewControllerExt::loadingDismis(*self);
        },
        [self](const std::string&) {
            GlobalFunctions::showWarningWhistle(kit::localized(kConnectionError));
            UIViewControllerExt::loadingDismis(*self);
        });
}

std::shared_ptr<NewRegisterVC> LoginViewController::customerForm() {
    // The screen's own storyboard is preferred; without one, the form comes from the main
    // storyboard. The result may be null, so callers test it before setting fields.
    if (const auto& board = storyboard())
        return board->instantiateViewController<NewRegisterVC>(kCustomerForm);
    return kit::UIStoryboard(kMainStoryboard).instantiateViewController<NewRegisterVC>(kCustomerForm);
}

void LoginViewController::pushCustomerForm(const std::shared_ptr<NewRegisterVC>& form) {
    auto navigation = navigationController();
    // Without a navigation controller nothing is pushed and the form is released when the caller
    // returns.
    if (form && navigation) navigation->pushViewController(form, true);
}

void LoginViewController::btn_editInfoWithSender(const kit::Object::Sender&) {
    auto form = customerForm();
    if (!form) return;
    // Editing and signing up both use the Register page type. isEditOrNewUser tells them apart,
    // true for editing, and the password fields are shown just for a new customer. The settings
    // are made before the push, so they are in place when the form appears.
    form->pageType = Type::Register;
    form->showPassword = false;
    form->showRepeatPassword = false;
    form->isEditOrNewUser = true;
    auto self = sharedAs<LoginViewController>();
    // The form keeps this screen alive through the callback. This screen stores no pointer to the
    // form, so no ownership cycle arises here.
    form->successCB = [self] { self->editCompleted(); };
    pushCustomerForm(form);
}

void LoginViewController::btn_showregisterWithSender(const kit::Object::Sender&) {
    auto form = customerForm();
    if (!form) return;
    form->pageType = Type::Register;
    form->showPassword = true;
    form->showRepeatPassword = true;
    form->isEditOrNewUser = false;
    auto self = sharedAs<LoginViewController>();
    form->successCB = [self] { self->signUpCompleted(); };
    pushCustomerForm(form);
}

void LoginViewController::btn_changeAddressWithSender(const kit::Object::Sender&) {
    auto form = customerForm();
    if (!form) return;
    // The address is edited through the Checkout page type. No success callback is set, so a saved
    // address triggers no reload from here.
    form->pageType = Type::Checkout;
    form->isEditOrNewUser = true;
    pushCustomerForm(form);
}

void LoginViewController::btn_showhistoryWithSender(const kit::Object::Sender&) {
    const auto& board = storyboard();
    auto navigation = navigationController();
    auto history = board ? board->instantiateViewController(kOrderHistory) : nullptr;
    if (history && navigation) navigation->pushViewController(history, true);
}

void LoginViewController::editCompleted() {
    // Without a signed-in customer there is no profile to show, so the callback stops before
    // changing panels.
    if (currentCustomer().id == 0) return;
    CheckWhichViewShowen();
    ReloadMenuData();
    CustomerModel::getWalletCredit();
    UIViewControllerExt::loadingDismis(*this);
}

void LoginViewController::signUpCompleted() {
    if (currentCustomer().id == 0) return;
    CheckWhichViewShowen();
    UIViewControllerExt::loadingDismis(*this);
    // The entry flags choose the follow-up. From the cart, the side menu is reloaded and success
    // is reported; after a forced sign-in, success is reported and the root is set up again.
    if (ComeFromShoppingCart) {
        ReloadMenuData();
        GlobalFunctions::showSuccessWhistle(kit::localized(kSignedUp));
    }
    if (ComeFromLForceLoging) {
        GlobalFunctions::showSuccessWhistle(kit::localized(kSignedUp));
        ReloadRootViewControllerData();
    }
}

void LoginViewController::btn_exitFromAccountWithSender(const kit::Object::Sender&) {
    // Logging out comes first because the menu reload and the panel choice below should see the
    // signed-out customer.
    currentCustomer().logout();
    // A password left in the sign-in form would sign the next person at this device straight back in.
    if (auto password = txt_password.lock()) password->setText("");
    GlobalFunctions::showSuccessWhistle(kit::localized(kSignedOut));
    ReloadMenuData();
    CheckWhichViewShowen();
}

void LoginViewController::dissmissKeyboardWithSender(const kit::Object::Sender&) {
    view()->endEditing(true);
}

void LoginViewController::ReloadMenuData() {
    // The hook may be unset, in which case the call does nothing; the root reload below works the
    // same way.
    if (const auto& reload = ShellHooks::shared().reloadSideMenu) reload();
}

void LoginViewController::ReloadRootViewControllerData() {
    if (const auto& setup = ShellHooks::shared().setupMenu) setup();
}

void LoginViewController::scrollViewDidEndDecelerating(const std::shared_ptr<kit::UIScrollView>& scroll) {
    if (!scroll) return;
    // Keeps the page dots in step once scrolling settles. The scene makes this screen the scroll
    // view's delegate.
    if (auto control = pageControl.lock())
        control->setCurrentPage(pageFor(scroll->contentOffset().x, scroll->frame().width()));
}

}  // namespace app
