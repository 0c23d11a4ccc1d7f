#pragma once

#include <cstdint>
#include <memory>

#include "services/StarRatingView.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"

namespace app {

// The form that posts a review of a product: name, e-mail and text on a rounded panel over a dark blur of
// the reviews list, which presents it over itself. A signed-in customer's name and e-mail come filled in
// and cannot be changed. Scene "NewCommentViewController" of the main storyboard.
class NewCommentViewController : public kit::UIViewController, public kit::UITextFieldDelegate {
  public:
    enum class Move { up, down };

    // What the screen says, before localisation.
    static constexpr const char* kSentText = "پیام شما با موفقیت ثبت شد";
    static constexpr const char* kFailedText = "ثبت پیام ناموفق بود، لطفا مجددا تلاش کنید...";
    // How far editing the review text lifts the form.
    static constexpr kit::CGFloat kLift = 150;

    NewCommentViewController();
    explicit NewCommentViewController(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_panelTitle;
    std::weak_ptr<kit::UILabel> lbl_name;
    std::weak_ptr<kit::UILabel> lbl_email;
    std::weak_ptr<kit::UILabel> lbl_text;
    std::weak_ptr<kit::UITextField> txt_email;
    std::weak_ptr<kit::UITextField> txt_name;
    std::weak_ptr<kit::StarRatingView> vw_rating;
    std::weak_ptr<kit::UITextField> txt_text;
    std::weak_ptr<kit::UIButton> btn_add;
    std::weak_ptr<kit::UIButton> btn_cancel;
    std::int64_t productid = 0;
    std::int64_t reviewid = 0;
    std::weak_ptr<kit::UIView> vw_container;
    std::weak_ptr<kit::UIView> vw_toppanel;
    std::weak_ptr<kit::UIView> vw_bottompanel;
    std::weak_ptr<kit::NSLayoutConstraint> vw_heightCons;
    std::weak_ptr<kit::UIImageView> img_success;
    std::weak_ptr<kit::UIView> vw_success;

    void btn_addComment_(const kit::Object::Sender& sender);
    // Checks the name, the text and the e-mail, tinting each field that fails; true when all pass.
    bool CheckInputs();
    void btn_addCancel_(const kit::Object::Sender& sender);
    void BindFields();
    void dismissKeyboard();
    void animateViewMoving(Move direction, kit::CGFloat moveValue);

    void textFieldDidBeginEditing(const std::shared_ptr<kit::UITextField>& textField) override;
    void textFieldDidEndEditing(const std::shared_ptr<kit::UITextField>& textField) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void addBackdrop();
    void sendReview();
};

}  // namespace app
