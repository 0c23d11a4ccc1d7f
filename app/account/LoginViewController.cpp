/*
 * Runs the sign-in screen: styling, choice of the visible panel, and the login request with its
 * outcome. viewDidLoad puts up an activity indicator and styles the outlets; viewWillAppear then
 * calls CheckWhichViewShowen, which picks the panel from the current customer's id and removes the
 * indicator. The login action sends the adjusted user name through the shared customer object, and
 * signedIn decides from the id and the two entry flags whether to report an error, rebuild the
 * root or refresh this screen. Outlets are weak and are locked before use, so an unconnected view
 * is skipped.
 */
#include "account/LoginViewController.h"

#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/Alerts.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kUserNameField = "username_login";
constexpr const char* kPasswordField = "password_login";
constexpr const char* kTopTitle = "ورود ";
constexpr const char* kTabTitle = "پروفایل";
constexpr const char* kSignOutTitle = "خروج از پروفایل";
constexpr const char* kErrorTitle = "خطا";
constexpr const char* kWrongLogin = "نام کاربری یا رمزعبور صحیح نمی باشد";
constexpr const char* kUserImage = "user";
constexpr const char* kDismissKeyboard = "dismissKeyboard";
constexpr std::uint32_t kNormal = kit::UIControlState::normal;

const std::optional<std::vector<CustomFieldModel>>& loginFields() {
    // Returns a reference into the shared shop settings, not a copy, so callers should not keep it
    // across a change of those settings.
    return GlobalVariables::shared().ShopSetting.custom_login_fields;
}

// The title of the first login field of that name, or none.
std::optional<std::string> loginFieldTitle(const char* name) {
    const auto& fields = loginFields();
    if (!fields) return std::nullopt;
    for (const auto& field : *fields) {
        if (field.name == name) return field.title;
    }
    return std::nullopt;
}

void underline(const std::shared_ptr<kit::UITextField>& field) {
    if (field)
        UIViewExt::addBorderWithEdges(*field, kit::UIRectEdge::bottom, UIColorExt::color(my::whitedark), 1);
}

// An empty optional leaves that colour as it is, so a caller can change the title without touching
// the background.
void setButton(const std::shared_ptr<kit::UIButton>& button, std::optional<my> titleColour,
               std::optional<my> background, bool rounded) {
    if (!button) return;
    if (titleColour) button->setTitleColor(UIColorExt::color(*titleColour), kNormal);
    if (rounded) UIViewExt::roundCorners(*button);
    if (background) button->setBackgroundColor(UIColorExt::color(*background));
}

}  // namespace

LoginViewController::LoginViewController() = default;
LoginViewController::LoginViewController(const kit::Coder& coder) : MyUIViewController(coder) {}
LoginViewController::LoginViewController(std::string nibName) : MyUIViewController(std::move(nibName)) {}

std::string LoginViewController::userNameForRequest(
    const std::string& typed, const std::optional<std::vector<CustomFieldModel>>& fields) {
    // The empty check must come before front(), which is undefined on an empty string.
    if (!fields || typed.empty() || typed.front() != '0') return typed;
    for (const auto& field : *fields) {
        // The presence of this field alone decides the change; its title does not matter. With it,
        // "0912" is sent as "912" and "0012" as "012", since one character is dropped; without it,
        // both go out as typed.
        if (field.name == kUserNameField) return typed.substr(1);
    }
    return typed;
}

void LoginViewController::postInit() {
    MyUIViewController::postInit();
    // These names are the ones the scene passes when it connects its buttons. They must match
    // letter for letter, as "btn_resetPassword:" does even though its outlet is spelled
    // btn_resetpassword.
    registerAction("btn_editInfo:", &LoginViewController::btn_editInfoWithSender);
    registerAction("btn_exitFromAccount:", &LoginViewController::btn_exitFromAccountWithSender);
    registerAction("btn_showregister:", &LoginViewController::btn_showregisterWithSender);
    registerAction("dissmissKeyboard:", &LoginViewController::dissmissKeyboardWithSender);
    registerAction("btn_changeAddress:", &LoginViewController::btn_changeAddressWithSender);
    registerAction("btn_showhistory:", &LoginViewController::btn_showhistoryWithSender);
    registerAction("btn_cancelResetPassword:", &LoginViewController::btn_cancelResetPasswordWithSender);
    registerAction("btn_resetPassword:", &LoginViewController::btn_resetPasswordWithSender);
    registerAction("btn_forgetPassword:", &LoginViewController::btn_forgetPasswordWithSender);
    registerAction("btn_dismiss:", &LoginViewController::btn_dismissWithSender);
    registerAction("btn_login:", &LoginViewController::btn_loginWithSender);
    // This name has no colon and differs in spelling from "dissmissKeyboard:" above. It serves the
    // tap recognizer set up in viewDidLoad, and the lambda drops the sender that dismissKeyboard
    // does not take.
    registerAction(kDismissKeyboard, [this](const kit::Object::Sender&) { dismissKeyboard(); });
}

void LoginViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // The indicator stays until CheckWhichViewShowen removes it, first from viewWillAppear. An
    // override that skips that call leaves it on screen.
    UIViewExt::showActivityIndicatory(view());
    auto bar = vw_topbar.lock();
    // The bar is meant for the shopping-cart entry. Otherwise it is hidden and its height
    // constraint goes to 0, and layoutIfNeeded applies that at once. The flag must therefore be
    // set before the view loads.
    if (!ComeFromShoppingCart) {
        if (bar) bar->setHidden(true);
        if (auto height = con_topbarHeight.lock()) height->setConstant(0);
        view()->layoutIfNeeded();
    }
    if (bar) bar->setBackgroundColor(UIColorExt::color(my::navigtionbar));
    if (auto title = lbl_title.lock()) {
        title->setText(kTopTitle);
        title->setTextColor(UIColorExt::color(my::navigtionbarTitle));
    }
    if (auto login = btn_login.lock()) UIViewExt::roundCorners(*login, 5);
    // Inside a tab bar controller there is nothing to dismiss, so the close button is hidden
    // there.
    if (auto close = btn_close.lock()) close->setHidden(tabBarController() != nullptr);
    SetTextFieldAppreance();
    if (auto picture = img_userProfile.lock()) {
        picture->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        // Aspect fill may scale the picture past its frame; clipping cuts off the overflow.
        picture->setClipsToBounds(true);
    }
    view()->addGestureRecognizer(
        kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), std::string(kDismissKeyboard)));
    BindResetPasswordFields();
}

void LoginViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    if (!ComeFromShoppingCart) navigationItem()->setTitle(kit::localized(kTabTitle));
    CheckWhichViewShowen();
}

void LoginViewController::CheckWhichViewShowen() {
    // The reset panel is closed whatever the customer's state, so a return to the screen starts
    // from sign-in or profile.
    if (auto reset = vw_resetPasswordPanel.lock()) reset->setHidden(true);
    auto login = vw_login.lock();
    auto info = vw_userInfo.lock();
    // Id 0 stands for nobody signed in. The same test decides the outcome in signedIn and in the
    // customer form's callbacks.
    if (currentCustomer().id != 0) {
        if (login) login->setHidden(true);
        if (info) info->setHidden(false);
        if (auto email = txt_userInfoEmail.lock()) email->setText(currentCustomer().email);
    } else {
        if (info) info->setHidden(true);
        if (login) {
            login->setHidden(false);
            login->setAlpha(1);
        }
    }
    view()->endEditing(true);
    UIViewExt::deleteActivityIndicatory(view());
}

void LoginViewController::SetTextFieldAppreance() {
    if (auto close = btn_close.lock()) {
        UIViewExt::roundCorners(*close);
        close->setBackgroundColor(UIColorExt::color(my::red, "55"));
    }
    // Rounding is off here because viewDidLoad has already given this button a radius of 5, and
    // the default radius would replace it.
    setButton(btn_login.lock(), my::white, my::navigtionbar, false);
    if (auto login = vw_login.lock()) login->setBackgroundColor(UIColorExt::color(my::white));
    setButton(btn_ShowRegister.lock(), my::white, my::priceColor, true);
    setButton(btn_changeAddress.lock(), my::priceColor, std::nullopt, false);
    setButton(btn_editInfo.lock(), my::priceColor, std::nullopt, false);
    if (auto exit = btn_exitFromAccount.lock()) {
        exit->setTitleColor(UIColorExt::color(my::red), kNormal);
        // The scene creates this button with an empty title; its text comes from here.
        exit->setTitle(kit::localized(kSignOutTitle), kNormal);
    }
    if (auto info = vw_userInfo.lock()) info->setBackgroundColor(UIColorExt::color(my::navigtionbar));
    auto password = txt_password.lock();
    auto email = txt_email.lock();
    underline(password);
    underline(email);
    if (auto picture = img_userProfile.lock()) picture->setImage(kit::UIImage::named(kUserImage));
    // If the shop lists no field of this name, the placeholder receives an empty optional.
    if (email) email->setPlaceholder(loginFieldTitle(kUserNameField));
    if (password) password->setPlaceholder(loginFieldTitle(kPasswordField));
}

void LoginViewController::dismissKeyboard() {
    view()->endEditing(true);
}

void LoginViewController::btn_dismissWithSender(const kit::Object::Sender&) {
    dismiss(true);
}

void LoginViewController::btn_loginWithSender(const kit::Object::Sender&) {
    UIViewControllerExt::loadingShow(*this);
    view()->endEditing(true);
    auto email = txt_email.lock();
    auto password = txt_password.lock();
    const std::string name = userNameForRequest(email ? email->text() : "", loginFields());
    // Both callbacks hold a strong reference, so the screen stays alive until the request has
    // answered, even if it was closed meanwhile.
    auto self = sharedAs<LoginViewController>();
    currentCustomer().login(
        name, password ? password->text() : "", [self] { self->signedIn(); },
        [self](const std::string& message) {
            // The loading view is taken down before the alert is raised, as in signedIn.
            UIViewControllerExt::loadingDismis(*self);
            Alerts::showAlert(kErrorTitle, message, self);
        });
}

void LoginViewController::signedIn() {
    UIViewControllerExt::loadingDismis(*this);
    // The success callback means the request went through, not that the login was accepted. A
    // customer id still at 0 is reported as a wrong name or password.
    if (currentCustomer().id == 0) {
        Alerts::showAlert(kErrorTitle, kit::localized(kWrongLogin), sharedAs<LoginViewController>());
        return;
    }
    // With a forced sign-in the whole root is set up again, so this screen needs no refresh. When
    // the cart flag is set as well, the cart wins and the refresh below runs instead.
    if (!ComeFromShoppingCart && ComeFromLForceLoging) {
        ReloadRootViewControllerData();
        return;
    }
    CheckWhichViewShowen();
    ReloadMenuData();
    CustomerModel::getWalletCredit();
}

}  // namespace app
