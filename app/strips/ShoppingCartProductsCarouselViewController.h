#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "models/ProductsModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

namespace app {

// The cart's lines as a row of cards, embedded by the cart screen. It shows the cart's own line objects and
// reloads on every "UPDATEITEMS". Scene "ShoppingCartProductsCarouselViewController" of the main storyboard.
class ShoppingCartProductsCarouselViewController : public kit::UIViewController,
                                                   public kit::UICollectionViewDataSource,
                                                   public kit::UICollectionViewDelegateFlowLayout {
  public:
    ShoppingCartProductsCarouselViewController();
    explicit ShoppingCartProductsCarouselViewController(const kit::Coder& coder);

    std::optional<std::vector<std::shared_ptr<ProductsModel>>> Products;
    std::weak_ptr<kit::UICollectionView> collectionView;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIButton> btn_title;
    const std::string reusableCollectionCell = "reus_cell_cartproduct";

    void tapGesture(const kit::Object::Sender& sender);
    void BindEvents();
    void UpdateItems();
    void BindInfo();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfItems(const std::shared_ptr<kit::UICollectionView>& collectionView, int section) override;
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override;
    void didSelectItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                       const kit::IndexPath& indexPath) override;
    // Wide enough for the line's title, at least 200; lower on a short screen.
    std::optional<kit::CGSize> sizeForItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                                           const std::shared_ptr<kit::UICollectionViewLayout>& layout,
                                           const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    kit::NotificationToken cartToken_;
};

}  // namespace app
