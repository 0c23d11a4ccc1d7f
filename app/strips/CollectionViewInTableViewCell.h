#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "strips/SpecialOfferTimer.h"
#include "ui/PaddingLabel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

namespace app {

// One table row of product tiles under a header with a countdown and "show all". The hosting screen hands
// it the products; show-all opens the product list and a tile opens the product page, both made from the
// hosting screen's storyboard and pushed on its navigation controller. Nib "CollectionViewInTableViewCell".
class CollectionViewInTableViewCell : public kit::UITableViewCell,
                                      public kit::UICollectionViewDataSource,
                                      public kit::UICollectionViewDelegateFlowLayout {
  public:
    CollectionViewInTableViewCell(kit::UITableViewCellStyle style,
                                  std::optional<std::string> reuseIdentifier);
    explicit CollectionViewInTableViewCell(const kit::Coder& coder);

    std::optional<std::vector<std::shared_ptr<ProductsModel>>> Products;
    // Weak: the screen owns the table that owns this cell.
    std::weak_ptr<kit::UIViewController> viewController;
    std::weak_ptr<kit::UICollectionView> collectionView;
    std::string customUrl;
    std::weak_ptr<kit::UIView> vw_topSeperator;
    std::weak_ptr<kit::UIView> vw_bottomSeperator;
    std::weak_ptr<PaddingLabel> lbl_title;
    std::weak_ptr<kit::UIButton> btn_title;
    std::weak_ptr<kit::UIButton> btn_showall;
    std::weak_ptr<SpecialOfferTimer> specialOffer;
    int groupId = 0;
    std::string HeaderTitle;
    bool ShowTopSeperator = false;
    bool ShowBottomSeperator = false;
    kit::UIColor collectionViewBackground = kit::UIColor::clear();
    std::shared_ptr<ProductCategoriesModel> category;
    std::weak_ptr<kit::UIButton> btn_showAll;

    // Stores the four values and restyles the header; the hosting screen reloads the collection itself.
    void setData(const std::shared_ptr<kit::UIViewController>& viewController, const std::string& title,
                 std::optional<std::vector<std::shared_ptr<ProductsModel>>> products,
                 std::shared_ptr<ProductCategoriesModel> category);
    void BindInfo();
    void btn_showAll_(const kit::Object::Sender& sender);

    void awakeFromNib() override;
    int numberOfItems(const std::shared_ptr<kit::UICollectionView>& collectionView, int section) override;
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override;
    void didSelectItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                       const kit::IndexPath& indexPath) override;
    std::optional<kit::CGSize> sizeForItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                                           const std::shared_ptr<kit::UICollectionViewLayout>& layout,
                                           const kit::IndexPath& indexPath) override;

    static void registerNib();

  protected:
    void postInit() override;
};

}  // namespace app
