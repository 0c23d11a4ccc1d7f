#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomFieldModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIScrollView.h"

namespace kit {
class NSLayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;
class UIPageControl;
class UITextField;
class UIView;
}  // namespace kit

namespace app {

class NewRegisterVC;

// The profile tab: one screen with the sign-in panel, the profile panel and the reset-password panel, one
// shown at a time. Also the whole root while the shop forces a sign-in. Scene "LoginViewController" of the
// main storyboard.
class LoginViewController : public MyUIViewController, public kit::UIScrollViewDelegate {
  public:
    LoginViewController();
    explicit LoginViewController(const kit::Coder& coder);
    explicit LoginViewController(std::string nibName);

    static void registerScene();

    // Entry flags, set by the opener before the screen loads.
    bool ComeFromLForceLoging = false;
    std::weak_ptr<kit::UIPageControl> pageControl;
    std::weak_ptr<kit::UIScrollView> scrollView;
    std::weak_ptr<kit::UIView> vw_userInfo;
    std::weak_ptr<kit::UILabel> txt_userInfoEmail;
    std::weak_ptr<kit::UIView> vw_login;
    std::weak_ptr<kit::UITextField> txt_email;
    std::weak_ptr<kit::UITextField> txt_password;
    std::weak_ptr<kit::UIButton> btn_showhistory;
    std::weak_ptr<kit::UIImageView> img_userProfile;
    std::weak_ptr<kit::UIButton> btn_ShowRegister;
    bool ComeFromShoppingCart = false;
    std::weak_ptr<kit::NSLayoutConstraint> con_topbarHeight;
    std::weak_ptr<kit::UIButton> btn_changeAddress;
    std::weak_ptr<kit::UIView> vw_resetPasswordPanel;
    std::weak_ptr<kit::UIView> vw_resetPasswordContainer;
    std::weak_ptr<kit::UIView> vw_resetPasswordTopPanel;
    std::weak_ptr<kit::UITextField> txt_resetPasswordEmail;
    std::weak_ptr<kit::UIButton> btn_cancelResetPassword;
    std::weak_ptr<kit::UIButton> btn_resetpassword;
    std::weak_ptr<kit::UIButton> btn_editInfo;
    std::weak_ptr<kit::UIButton> btn_exitFromAccount;
    std::weak_ptr<kit::UIButton> btn_login;
    std::weak_ptr<kit::UIButton> btn_close;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIView> vw_topbar;

    // The user name as sent: with a "username_login" field among the login fields, one leading "0" goes.
    static std::string userNameForRequest(const std::string& typed,
                                          const std::optional<std::vector<CustomFieldModel>>& loginFields);
    // The page of a paged scroll view at offset x with pages w wide; 0 for a width that is not positive.
    static int pageFor(kit::CGFloat x, kit::CGFloat w);

    // Interface actions take the sender and do not read it.
    // Profile panel and create-account (the customer form hand-offs), sign-out, reloads.
    virtual void btn_editInfoWithSender(const kit::Object::Sender& sender);
    void scrollViewDidEndDecelerating(const std::shared_ptr<kit::UIScrollView>& scrollView) override;
    virtual void btn_exitFromAccountWithSender(const kit::Object::Sender& sender);
    virtual void btn_showregisterWithSender(const kit::Object::Sender& sender);
    virtual void dissmissKeyboardWithSender(const kit::Object::Sender& sender);
    virtual void btn_changeAddressWithSender(const kit::Object::Sender& sender);
    // "My orders" opens the order history, as the side menu's entry does.
    virtual void btn_showhistoryWithSender(const kit::Object::Sender& sender);
    virtual void ReloadMenuData();
    virtual void ReloadRootViewControllerData();
    // The reset-password panel.
    virtual void btn_cancelResetPasswordWithSender(const kit::Object::Sender& sender);
    virtual void btn_resetPasswordWithSender(const kit::Object::Sender& sender);
    virtual void btn_forgetPasswordWithSender(const kit::Object::Sender& sender);
    virtual void BindResetPasswordFields();
    // This screen's own.
    virtual void btn_dismissWithSender(const kit::Object::Sender& sender);
    virtual void btn_loginWithSender(const kit::Object::Sender& sender);
    virtual void dismissKeyboard();
    virtual void CheckWhichViewShowen();
    virtual void SetTextFieldAppreance();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    void postInit() override;

  private:
    // The customer form from this screen's storyboard, or none.
    std::shared_ptr<NewRegisterVC> customerForm();
    void pushCustomerForm(const std::shared_ptr<NewRegisterVC>& form);
    void signedIn();
    void editCompleted();
    void signUpCompleted();
};

}  // namespace app
