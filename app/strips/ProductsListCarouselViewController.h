/*
 * Declares a controller that is at once the data source and the delegate of its own strip, so the
 * strip's row count, cells and taps are all answered from one product list. The embedding code
 * sets the public fields, and loading the view applies them; later changes need BindInfo or a
 * reload to show.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

namespace app {

// A child screen with a header and one row of product tiles; the embedding screen sets the products before
// the view loads. Scene "ProductsListCarouselViewController" of the main storyboard.
class ProductsListCarouselViewController : public kit::UIViewController,
                                           public kit::UICollectionViewDataSource,
                                           public kit::UICollectionViewDelegate {
  public:
    ProductsListCarouselViewController();
    explicit ProductsListCarouselViewController(const kit::Coder& coder);

    // No value means nothing was supplied and loading skips the binding; an empty vector is bound
    // as a strip without tiles.
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> Products;
    // May be null; it is only passed on to the screen that the show-all button opens.
    std::shared_ptr<ProductCategoriesModel> category;
    // The outlets are weak because the view tree owns the views, so each has to be locked and
    // tested before use.
    std::weak_ptr<kit::UICollectionView> collectionView;
    std::weak_ptr<kit::UIView> vw_topSeperator;
    std::weak_ptr<kit::UIView> vw_bottomSeperator;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIButton> btn_title;
    const std::string reusableCollectionCell = "reus_cell_newproduct";
    const std::string reusableSingleProduct = "reus_sinleProductController";
    int groupId = 0;
    std::string HeaderTitle;
    // Read once, in viewDidLoad; setting either flag after that changes nothing.
    bool ShowTopSeperator = false;
    bool ShowBottomSeperator = false;
    // Clear by default, so whatever lies behind the strip shows through.
    kit::UIColor collectionViewBackground = kit::UIColor::clear();
    std::weak_ptr<kit::UIButton> btn_showAll;

    // Applies the title, the background and the products again; call it after changing any of them
    // once the view has loaded.
    void BindInfo();
    void btn_showAll_(const kit::Object::Sender& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Binds the tiles again: a child learns its parent's navigation controller only once embedded.
    void didMove(const std::shared_ptr<kit::UIViewController>& parent) override;
    int numberOfItems(const std::shared_ptr<kit::UICollectionView>& collectionView, int section) override;
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override;
    void didSelectItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                       const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;
};

}  // namespace app
