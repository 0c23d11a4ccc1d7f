#pragma once

#include <memory>
#include <string>

#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace app {

// The first checkout step after the address: a summary of the billing address, the embedded list of
// shipping methods, and the next button that leads to the payment step once the cart holds a method (or the
// shop offers none). Scene "ChooseShippingMethodTVC" of the main storyboard.
class ChooseShippingMethodTVC : public MyUIViewController {
  public:
    ChooseShippingMethodTVC();
    explicit ChooseShippingMethodTVC(const kit::Coder& coder);

    const std::string ShippingMethodTableSegue = "segue_shippingMethods";
    std::weak_ptr<kit::UIButton> btn_next;
    std::weak_ptr<kit::UILabel> lbl_city_title;
    std::weak_ptr<kit::UILabel> lbl_tel_title;
    std::weak_ptr<kit::UILabel> lbl_state_title;
    std::weak_ptr<kit::UILabel> lbl_postalCode_title;
    std::weak_ptr<kit::UILabel> lbl_name;
    std::weak_ptr<kit::UILabel> lbl_province;
    std::weak_ptr<kit::UILabel> lbl_city;
    std::weak_ptr<kit::UILabel> lbl_address;
    std::weak_ptr<kit::UILabel> lbl_postalcode;
    std::weak_ptr<kit::UILabel> lbl_mobile;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender& sender) override;

    void btn_next_(const kit::Object::Sender& sender);
    std::shared_ptr<kit::UIViewController> ShowPayments();
    void bindInfo();

    // The province name the summary shows for a billing state code.
    static std::string provinceName(const std::string& state);

    static void registerScene();

  protected:
    void postInit() override;
};

}  // namespace app
