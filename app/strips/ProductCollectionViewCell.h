#pragma once

#include <memory>
#include <string>

#include "models/ProductsModel.h"
#include "services/StarRatingView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace app {

// A product tile with a star rating and no cart controls; its action opens the product page from the main
// storyboard. Nib "ProductCollectionViewCell", for interface files that ask for it.
class ProductCollectionViewCell : public kit::UICollectionViewCell {
  public:
    ProductCollectionViewCell();
    explicit ProductCollectionViewCell(const kit::CGRect& frame);
    explicit ProductCollectionViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_product;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_newprice;
    // Its superview is the tile's outer frame.
    std::weak_ptr<kit::UIView> vw_container;
    std::weak_ptr<kit::StarRatingView> lbl_starRating;
    std::weak_ptr<kit::UILabel> lbl_oldPrice;
    const std::string GoToProductPageSelector = "GoToProductPageWithSender:";
    // Weak: the navigation controller's view tree holds this tile.
    std::weak_ptr<kit::UINavigationController> navigationController;
    std::shared_ptr<ProductsModel> FirstProduct;

    void setData(const std::shared_ptr<ProductsModel>& product, const kit::IndexPath& indexPath,
                 const std::shared_ptr<kit::UINavigationController>& navigationController);
    void GoToProductPage(const kit::Object::Sender& sender);

    static void registerNib();

  protected:
    void postInit() override;
};

}  // namespace app
