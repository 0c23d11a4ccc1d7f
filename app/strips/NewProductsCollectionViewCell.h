#pragma once

#include <memory>

#include "services/StarRatingView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {

// A product tile with outlets only; nothing makes or fills it, the carousel shows the cart-aware tile.
class NewProductsCollectionViewCell : public kit::UICollectionViewCell {
  public:
    using kit::UICollectionViewCell::UICollectionViewCell;

    std::weak_ptr<kit::UIImageView> img_product;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_newprice;
    std::weak_ptr<kit::UIView> vw_container;
    std::weak_ptr<kit::StarRatingView> lbl_starRating;
    std::weak_ptr<kit::UILabel> lbl_oldPrice;
};

}  // namespace app
