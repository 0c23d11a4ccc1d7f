#pragma once

#include <memory>

#include "foundation/NotificationCenter.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"

namespace app {

// The older sign-up page: a user name and a masked password on a page that moves up with the keyboard.
// Nothing reads the fields. No code opens it; a scene of this class is reached only through its own
// storyboard's segues.
class SignUpViewController : public MyUIViewController, public kit::UITextFieldDelegate {
  public:
    static constexpr kit::CGFloat kKeyboardOffset = 120;

    SignUpViewController();
    explicit SignUpViewController(const kit::Coder& coder);

    std::shared_ptr<kit::UIScrollView> contentScroll;
    std::shared_ptr<kit::UITextField> txtUsername;
    std::shared_ptr<kit::UITextField> txtPassword;

    virtual void dismissKeyboard();
    virtual void willShowKeyBoard();
    virtual void willHideKeyBoard();
    // Gives the window its signed-in tint.
    virtual void loginSuccessful();

    void viewDidLoad() override;
    bool textFieldShouldReturn(const std::shared_ptr<kit::UITextField>& textField) override;

    // A page with its outlets, as a storyboard scene of this class would give it.
    static std::shared_ptr<SignUpViewController> makeScene();

  protected:
    void postInit() override;

  private:
    kit::NotificationToken willShow_;
    kit::NotificationToken willHide_;
};

}  // namespace app
