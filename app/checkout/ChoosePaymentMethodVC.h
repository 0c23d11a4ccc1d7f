#pragma once

#include <memory>
#include <string>

#include "cart/OrdersModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace app {

// The last checkout step: the order's sums, the embedded list of payment methods, and the next button that
// takes the chosen method's road (the store-review screen, the wallet, or the submission and then the bank
// page or the result page). A cart of only free downloads is submitted as soon as the step loads. Scene
// "ChoosePaymentMethodVC" of the main storyboard.
class ChoosePaymentMethodVC : public MyUIViewController {
  public:
    // The road a chosen method's id takes.
    enum class Road { reviewAccount, noMethod, wallet, submission };

    ChoosePaymentMethodVC();
    explicit ChoosePaymentMethodVC(const kit::Coder& coder);

    const std::string ShippingMethodTableSegue = "segue_paymentMethods";
    std::weak_ptr<kit::UIButton> btn_next;
    std::weak_ptr<kit::UILabel> lbl_couponTitle;
    std::weak_ptr<kit::UILabel> lbl_coupon;
    std::weak_ptr<kit::UILabel> lbl_shippingTitle;
    std::weak_ptr<kit::UILabel> lbl_totalFinal;
    std::weak_ptr<kit::UILabel> lbl_totalCart;
    std::weak_ptr<kit::UILabel> lbl_shippingfee;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender& sender) override;

    void btn_next_(const kit::Object::Sender& sender);
    void bindInfo();

    static Road roadFor(const std::string& methodId);
    // Whether the cart holds at least one line and every line is a free download.
    static bool onlyFreeDownloads();
    // Whether a submission of this step is waiting for its reply; presses are ignored meanwhile.
    bool isSubmitting() const { return submitting_; }

    static void registerScene();

  protected:
    void postInit() override;

  private:
    enum class Trigger { nextButton, freeDownloads };
    void submit(Trigger trigger);
    void orderPlaced(Trigger trigger, std::shared_ptr<OrdersModel> order);
    void showReviewOrder();

    bool submitting_ = false;
};

}  // namespace app
