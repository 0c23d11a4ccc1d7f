#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/ProductsModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"

namespace app {

// The whole number typed in a count field, in Persian or Latin digits; none for any other text.
std::optional<std::int64_t> typedCount(const std::string& text);

// One card of the cart items strip: image, title, unit price and line total, the count between minus and
// plus, and delete. It changes the cart line only through the shared cart. Prototype
// "reus_cell_cartproduct".
class ShoppingCartProductsCollectionViewCell : public kit::UICollectionViewCell {
  public:
    ShoppingCartProductsCollectionViewCell();
    explicit ShoppingCartProductsCollectionViewCell(const kit::CGRect& frame);
    explicit ShoppingCartProductsCollectionViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_product;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UILabel> lbl_totalprice;
    // Weak: the navigation controller's view tree holds this card.
    std::weak_ptr<kit::UINavigationController> navigatioonController;
    std::shared_ptr<ProductsModel> Product = std::make_shared<ProductsModel>();
    std::weak_ptr<kit::UIButton> btn_delete;
    std::weak_ptr<kit::UITextField> txt_count;
    std::weak_ptr<kit::UIButton> btn_decreaseCount;
    std::weak_ptr<kit::UIButton> btn_IncreaseCount;

    // The typed count, 1 for an empty field or text that is no whole number.
    std::int64_t Count() const;
    // Shows n and sends it to the cart (1 below 1, with the field emptied).
    void setCount(std::int64_t n);

    void btn_delete_(const kit::Object::Sender& sender);
    void txt_editingChange_(const kit::Object::Sender& sender);
    void btn_decreaseCount_(const kit::Object::Sender& sender);
    void btn_IncreaseCount_(const kit::Object::Sender& sender);

    // The prototype as the strip's scene lays it out, with its outlets and actions connected.
    static std::shared_ptr<ShoppingCartProductsCollectionViewCell> fromScene();

  protected:
    void postInit() override;
};

}  // namespace app
