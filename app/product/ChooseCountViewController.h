#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Timer.h"
#include "ui/CountChooserPopup.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"
#include "uikit/UISlider.h"

namespace app {

// The half-screen popup that picks how many pieces of a product go into the cart, by picker, slider or the
// held plus and minus buttons, then adds the product with that count or sets the count of its cart line.
// The initial scene of the storyboard "ChooseCountViewController"; presentHalfScreen opens it.
class ChooseCountViewController : public MyUIViewController,
                                  public CountChooserPopup,
                                  public kit::UIPickerViewDataSource,
                                  public kit::UIPickerViewDelegate {
  public:
    ChooseCountViewController();
    explicit ChooseCountViewController(const kit::Coder& coder);
    ~ChooseCountViewController() override;

    // The count's bound when the product's stock is not managed.
    const std::int64_t maxCount = 10000;
    std::weak_ptr<kit::UIView> pn_topbar;
    std::int64_t selectedCount = 1;
    std::weak_ptr<kit::UIButton> btn_addToCart;
    std::weak_ptr<kit::UIButton> btn_increase;
    std::weak_ptr<kit::UIButton> btn_decrease;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UILabel> lbl_count;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIImageView> img_image;
    std::weak_ptr<kit::UILabel> lbl_count_min;
    std::weak_ptr<kit::UILabel> lbl_count_max;
    std::weak_ptr<kit::UIView> pn_pricePanel;
    std::weak_ptr<kit::UIPickerView> pickerView;
    std::weak_ptr<kit::UISlider> slider;
    std::shared_ptr<kit::Timer> timerForRepeatingDecreaseAndIncrease;

    // The upper bound of the count: the managed stock, else maxCount, and never below 1.
    static std::int64_t countBound(const ProductsModel& product, std::int64_t unmanagedBound);
    std::int64_t countBound() const;

    // The popup always takes the lower half of the window.
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
    void setPresentationStyle(MyPresentationViewControllerStyle) override {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void btn_addToCart_(const kit::Object::Sender& sender);
    void btn_closePanel(const kit::Object::Sender& sender);
    void Btn_increase(const kit::Object::Sender& sender);
    void Btn_decrease(const kit::Object::Sender& sender);
    void Btn_increase_long(const kit::Object::Sender& sender);
    void Btn_decrease_long(const kit::Object::Sender& sender);
    void buttonUp(const kit::Object::Sender& sender);
    void sliderValueChange();
    void CloseMe();
    void CalculateTotal();

    int numberOfComponents(const std::shared_ptr<kit::UIPickerView>& pickerView) override;
    int numberOfRowsInComponent(const std::shared_ptr<kit::UIPickerView>& pickerView, int component) override;
    std::optional<std::string> titleForRow(const std::shared_ptr<kit::UIPickerView>& pickerView, int row,
                                           int component) override;
    void didSelectRow(const std::shared_ptr<kit::UIPickerView>& pickerView, int row, int component) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    enum class Step { up, down };
    void step(Step direction);
    void startRepeat(Step direction);
    void stopRepeat();
    void connectControls();
    void confirmChangedCount(const std::shared_ptr<kit::UIButton>& button);
    void confirmAddedProduct(const std::shared_ptr<kit::UIButton>& button);
};

}  // namespace app
