#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/NotificationCenter.h"
#include "models/ProductsModel.h"
#include "uikit/Geometry.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace app {

// The discount badge's percentage, 100 − sale × 100 ÷ regular (integer division); none when the regular
// price is not above 0 or the product overflows, so no badge shows a meaningless number.
std::optional<std::int64_t> discountPercentage(std::int64_t sale, std::int64_t regular);

// The product tile of strips and lists: image, title, prices, discount badge and cart controls (an add
// button, or minus, count and plus for the "toggle" style). It follows the shared cart's "UPDATEITEMS" for
// as long as it lives. One class behind the nibs "ListProductCollectionViewCell" and
// "ListProductSingleColCollectionViewCell".
class ListProductCollectionViewCell : public kit::UICollectionViewCell {
  public:
    ListProductCollectionViewCell();
    explicit ListProductCollectionViewCell(const kit::CGRect& frame);
    explicit ListProductCollectionViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_product;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_newprice;
    // Its superview is the tile's card.
    std::weak_ptr<kit::UIView> vw_container;
    std::weak_ptr<kit::UILabel> lbl_oldPrice;
    std::weak_ptr<kit::UIButton> btn_AddToCart;
    // Its superview is the count group, which also holds the minus button and the count.
    std::weak_ptr<kit::UIButton> btn_increase;
    std::weak_ptr<kit::UIButton> btn_minus;
    std::weak_ptr<kit::UILabel> lbl_procuctCount;
    // Each badge label sits in its own badge view.
    std::weak_ptr<kit::UILabel> lbl_discountV1;
    std::weak_ptr<kit::UILabel> lbl_discountV2;

    bool isOpenChangeCount = false;
    std::shared_ptr<ProductsModel> product;
    std::optional<kit::IndexPath> indexPath;
    // Weak: the navigation controller's view tree holds this tile.
    std::weak_ptr<kit::UINavigationController> navigationController;

    std::int64_t orderCount() const { return orderCount_; }
    // Refreshes the count group, also when the value stays.
    void setOrderCount(std::int64_t count);

    void setData(const std::shared_ptr<ProductsModel>& product, const kit::IndexPath& indexPath,
                 const std::shared_ptr<kit::UINavigationController>& navigationController);
    void CartChange();
    void firstAddToCart(bool close = false);
    void UpdateCount() {}
    void btn_increaseWithSender(const kit::Object::Sender& sender);
    void btn_decreaseWithSender(const kit::Object::Sender& sender);
    void AddToCart(const kit::Object::Sender& sender);
    void BuyCredit();

    // The two nibs, each a tile of its own size with its outlets and actions connected.
    static void registerNibs();

  protected:
    void postInit() override;

  private:
    void bindCartControls();
    void bindPrices();
    void bindSale();
    void refreshCountGroup();
    void addOnServer(const std::shared_ptr<kit::UIButton>& button);
    void presentOptionChooser(const std::shared_ptr<kit::UINavigationController>& navigation);

    std::int64_t orderCount_ = 0;
    kit::NotificationToken cartToken_;
};

}  // namespace app
