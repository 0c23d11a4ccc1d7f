/*
 * Builds a two-field page in code and ties it to the keyboard. makeScene attaches two functions,
 * one making the view tree and one storing its parts in the screen's outlets, which viewDidLoad
 * then uses if they are set. Keyboard notifications scroll the page up and back, while a tap or
 * the return key moves or ends the editing.
 */
#include "account/SignUpViewController.h"

#include "core/ShellHooks.h"
#include "uikit/SceneViews.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace app {

namespace {

constexpr const char* kDismissKeyboard = "dismissKeyboard";
constexpr const char* kLoginSuccessful = "loginSuccessful";
constexpr kit::CGSize kContentSize{320, 568};

// The order of the addSubview calls is a contract with connectViews, which takes the scroll view
// as the root's first child and finds the fields by index, 0 for the user name and 1 for the
// password.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect bounds = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(bounds);
    auto scroll = kit::make<kit::UIScrollView>(bounds);
    // Leaves a margin of 24 on both sides: a screen 320 wide gives a field of 320 - 48 = 272.
    auto username = kit::make<kit::UITextField>(kit::CGRect{24, 180, bounds.size.width - 48, 40});
    username->setPlaceholder(std::string("نام کاربری"));
    auto password = kit::make<kit::UITextField>(kit::CGRect{24, 236, bounds.size.width - 48, 40});
    password->setPlaceholder(std::string("رمز عبور"));
    scroll->addSubview(username);
    scroll->addSubview(password);
    root->addSubview(scroll);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The reference cast throws std::bad_cast if this pair of functions is ever attached to
    // another class of screen.
    auto& screen = dynamic_cast<SignUpViewController&>(owner);
    screen.contentScroll = std::dynamic_pointer_cast<kit::UIScrollView>(root->subviews().front());
    if (!screen.contentScroll) return;
    const auto& fields = screen.contentScroll->subviews();
    // at() throws when the scroll view holds fewer than two children, so a changed view tree fails
    // here at once.
    screen.txtUsername = std::dynamic_pointer_cast<kit::UITextField>(fields.at(0));
    screen.txtPassword = std::dynamic_pointer_cast<kit::UITextField>(fields.at(1));
    // The fields get a weak pointer because the screen owns them; a strong one would form a cycle.
    auto self = screen.sharedAs<SignUpViewController>();
    for (const auto& field : {screen.txtUsername, screen.txtPassword}) {
        if (field) field->setDelegate(std::weak_ptr<kit::UITextFieldDelegate>(self));
    }
}

}  // namespace

SignUpViewController::SignUpViewController() = default;
SignUpViewController::SignUpViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

std::shared_ptr<SignUpViewController> SignUpViewController::makeScene() {
    auto screen = kit::make<SignUpViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

void SignUpViewController::postInit() {
    MyUIViewController::postInit();
    // The handlers hold a bare `this`, so they must not run once the screen is gone.
    registerAction(kDismissKeyboard, [this](const kit::Object::Sender&) { dismissKeyboard(); });
    registerAction(kLoginSuccessful, [this](const kit::Object::Sender&) { loginSuccessful(); });
}

// The observers end with the screen: the tokens go with it.
void SignUpViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // The password is typed masked whatever the scene says.
    if (txtPassword) txtPassword->setSecureTextEntry(true);
    if (contentScroll) contentScroll->setContentSize(kContentSize);
    auto& center = kit::NotificationCenter::defaultCenter();
    // Captured weakly so that the observers don't keep the screen alive; once it is gone, lock()
    // gives null and the notification is ignored.
    std::weak_ptr<SignUpViewController> weak = sharedAs<SignUpViewController>();
    willShow_ = center.addObserver(kit::UIKeyboardWillShowNotification, [weak](const kit::Notification&) {
        if (auto self = weak.lock()) self->willShowKeyBoard();
    });
    willHide_ = center.addObserver(kit::UIKeyboardWillHideNotification, [weak](const kit::Notification&) {
        if (auto self = weak.lock()) self->willHideKeyBoard();
    });
    // The tap names its action by the same constant under which postInit registered the handler,
    // so the two must change together.
    view()->addGestureRecognizer(
        kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), kDismissKeyboard));
}

void SignUpViewController::dismissKeyboard() {
    view()->endEditing(true);
}

void SignUpViewController::willShowKeyBoard() {
    // With an offset of 120 the user name field, at 180 in the page, shows at 60 and the password
    // field, at 236, shows at 116.
    if (contentScroll) contentScroll->setContentOffset({0, kKeyboardOffset}, true);
}

void SignUpViewController::willHideKeyBoard() {
    // Returns to the top, not to the position the page had before the keyboard came.
    if (contentScroll) contentScroll->setContentOffset({0, 0}, true);
}

bool SignUpViewController::textFieldShouldReturn(const std::shared_ptr<kit::UITextField>& textField) {
    // Fields are told apart by pointer identity. The null test comes first because a null argument
    // would otherwise equal an outlet that was not set.
    if (textField && textField == txtUsername) {
        if (txtPassword) txtPassword->becomeFirstResponder();
    } else if (textField && textField == txtPassword) {
        txtPassword->resignFirstResponder();
    }
    return true;
}

void SignUpViewController::loginSuccessful() {
    if (const auto& delegateCall = ShellHooks::shared().loginSuccessful) delegateCall();
}

}  // namespace app
