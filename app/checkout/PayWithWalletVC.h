#pragma once

#include <cstdint>
#include <memory>

#include "cart/OrdersModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {

// Pays the cart's order from the customer's wallet credit: the credit, the amount and what would be left,
// an on-device check of the credit, the submission, then a success note, the lowered credit and, 3 seconds
// later, the home tab. Scene "PayWithWalletVC" of the main storyboard.
class PayWithWalletVC : public MyUIViewController {
  public:
    PayWithWalletVC();
    explicit PayWithWalletVC(const kit::Coder& coder);

    std::weak_ptr<kit::NSLayoutConstraint> btn_heightConstraint;
    std::weak_ptr<kit::UILabel> lbl_username;
    std::shared_ptr<kit::UIImageView> img_userImage;
    std::weak_ptr<kit::UIButton> btn_pay;
    std::weak_ptr<kit::UILabel> lbl_credit;
    std::weak_ptr<kit::UILabel> lbl_orderTotalLabel;
    std::weak_ptr<kit::UILabel> lbl_orderTotal;
    std::weak_ptr<kit::UILabel> lbl_afterPayLabel;
    std::weak_ptr<kit::UILabel> lbl_creditAfterPay;
    std::weak_ptr<kit::UILabel> lbl_PaymentResult;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void OrderPaid(const std::shared_ptr<OrdersModel>& order);
    void btn_Pay(const kit::Object::Sender& sender);
    void GoToHome(const kit::Object::Sender& sender);
    void BindFields();

    // The customer's credit without its fraction.
    static std::int64_t wholeCredit();
    bool isSubmitting() const { return submitting_; }

    static void registerScene();

  protected:
    void postInit() override;

  private:
    bool submitting_ = false;
    std::int64_t amountPaid_ = 0;
};

}  // namespace app
