#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductsModel.h"
#include "models/ServerAttribute.h"
#include "models/ServerVariation.h"
#include "product/VariationMatching.h"
#include "ui/HalfScreenPopup.h"
#include "ui/MyUIViewController.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace app {

// The half-screen sheet in which a shopper picks the options of a variable product: it fetches the
// product's variations and attributes, shows one option row per attribute, and on the add button puts the
// matching variation into the cart, opens the quantity chooser first, or offers a free variation's
// downloads. Scene "AddToCartViewController" of the main storyboard. The product is the presenter's own
// record: what the sheet writes into it is seen by the screen that opened it.
class AddToCartViewController : public MyUIViewController, public HalfScreenPopup {
  public:
    AddToCartViewController();
    explicit AddToCartViewController(const kit::Coder& coder);
    ~AddToCartViewController() override;

    std::weak_ptr<kit::NSLayoutConstraint> con_image_height;
    std::vector<std::string> SelectedOptions = {"", "", ""};
    // The variations the fetch filter kept: where every candidate computation starts.
    std::optional<std::vector<ServerVariation>> variationsList;
    // The attributes of the variation reply, in server order; row i belongs to element i.
    std::optional<std::vector<ServerAttribute>> attributesList;
    std::weak_ptr<kit::UIView> pn_topbar;
    std::weak_ptr<kit::UIScrollView> scr_variationsHolder;
    std::weak_ptr<kit::UIButton> btn_addToCart;
    std::weak_ptr<kit::UILabel> lbl_priceTitle;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UIView> pn_pricePanel;
    std::shared_ptr<ProductsModel> Product;
    // Where the next option row starts; the content height of the option holder.
    kit::CGFloat currentLabelHight = 0;
    int VariationAttributesCount = 0;

    // The sheet always takes the lower half of the window.
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
    void setPresentationStyle(MyPresentationViewControllerStyle) override {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void CreateVariations();
    void btn_addToCart_(const kit::Object::Sender& sender);
    void CreateDownloadsLink();
    void CloseMe();
    void btn_closePanel(const kit::Object::Sender& sender);

    // The label and option button of row `position` for the attribute, in the option holder.
    void buildOptionRows(const ServerAttribute& attribute, std::size_t position);
    // Opens the picker of the tapped option button's row.
    void UpdateOptions(const kit::Object::Sender& sender);
    void SelectCurrentOptionOfPickerView() {}
    // Each row's shown choice; none while it shows the placeholder or has no button.
    VariationMatching::Choices selectedOptionValues() const;
    std::vector<ServerVariation> candidateVariations(VariationMatching::Narrowing narrowing) const;
    // The one variation the choices select, as a copy carrying the chosen names; shows its price.
    std::optional<ServerVariation> matchingVariation();

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void showVariations(const kit::JSON& reply);
    void addToCart(const std::shared_ptr<kit::UIButton>& button);
    void openQuantityChooser();
    std::shared_ptr<kit::UIButton> optionButton(std::size_t row) const;
};

}  // namespace app
