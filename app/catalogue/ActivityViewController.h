/*
 * Declares a product list laid out in two columns or one, with its inputs, paging state and entry
 * points. Openers fill the inputs, viewDidLoad parses the sort options and calls createProducts,
 * and the collection view then reads ProductContainer through the data source methods. Showing a
 * cell near the end calls createProducts again, while a new sort choice or search starts the list
 * over. Selecting a cell and the product button's action both end in openProduct.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "models/SortModel.h"
#include "net/JSON.h"
#include "ui/MyUIViewController.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"

namespace app {

// The paged product list of one source: a search, a category, the wish list, an address the opener gives,
// the wallet-credit products, or else the whole catalogue. Scene "ActivityViewController" of the main
// storyboard; openers set the inputs before the view loads.
class ActivityViewController : public MyUIViewController,
                               public kit::UICollectionViewDataSource,
                               public kit::UICollectionViewDelegateFlowLayout,
                               public kit::UISearchBarDelegate {
  public:
    enum class DisplayType { SingleCol = 0, TwoCol = 1 };

    ActivityViewController();
    explicit ActivityViewController(const kit::Coder& coder);

    // Inputs.
    std::shared_ptr<ProductCategoriesModel> CategoryModel;
    // No value means no search. A search typed into the bar replaces the whole map with the single
    // key Search.
    std::optional<std::map<std::string, std::string>> searchParameter;
    bool showWishList = false;
    std::string customURL;
    bool creditsList = false;
    DisplayType displayType = DisplayType::TwoCol;
    // The constructor overwrites this default with the shop setting, so an opener that wants
    // another value must assign it after construction and before the view loads.
    bool ShowSearchbar = false;
    // Preferred over the screen's own navigation controller when a cell is selected; if unset or
    // expired, the screen's own one is used.
    std::weak_ptr<kit::UINavigationController> parentVC;

    // State.
    std::optional<std::vector<SortModel>> SortOptions;
    // The data source methods count a missing value as zero items.
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> ProductContainer;
    int page = 1;
    int requestedPage = 0;
    int retry = 1;
    kit::CGFloat rowHeight = 0;
    // Added to a cell's width to get its height, in both display types.
    kit::CGFloat exteraHeight = 120;

    // The three outlets are weak because the root view owns them as subviews, so each use must
    // lock and check.
    std::weak_ptr<kit::UISearchBar> searchController;
    std::weak_ptr<kit::UICollectionView> collectionView;
    std::weak_ptr<kit::UIView> activityindicatorContainer;

    static const char* const kSortList;

    void createProducts(bool restart = false);
    void LoadWishProduct();
    void showMoreLoading(bool show = true);
    void productBtnTapped_(const kit::Object::Sender& sender);
    void showCart_(const kit::Object::Sender& sender) {}
    void SetFilterButton();
    void btn_sortAction_(const kit::Object::Sender& sender);
    // Choosing entry `index` of the sort dialog.
    void chooseSort(std::size_t index);

    // The query of a page request for the current inputs and sort choice.
    std::map<std::string, std::string> pageParameters() const;
    // The address of a page request.
    std::string pageAddress() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfItems(const std::shared_ptr<kit::UICollectionView>& view, int section) override;
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::UICollectionReusableView> viewForSupplementaryElement(
        const std::shared_ptr<kit::UICollectionView>& view, const std::string& kind,
        const kit::IndexPath& indexPath) override;
    std::optional<kit::CGSize> sizeForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                           const std::shared_ptr<kit::UICollectionViewLayout>& layout,
                                           const kit::IndexPath& indexPath) override;
    void didSelectItem(const std::shared_ptr<kit::UICollectionView>& view,
                       const kit::IndexPath& indexPath) override;
    void searchBarSearchButtonClicked(const std::shared_ptr<kit::UISearchBar>& searchBar) override;
    void searchBarCancelButtonClicked(const std::shared_ptr<kit::UISearchBar>& searchBar) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void pageArrived(int generation, const kit::JSON& reply);
    void pageFailed(int generation);
    void wishArrived(int generation, const kit::JSON& reply);
    void wishFailed(int generation);
    void scheduleRetry(int generation);
    void addProducts(std::vector<std::shared_ptr<ProductsModel>> products);
    void showEmpty(const std::string& text);
    void openProduct(const std::shared_ptr<ProductsModel>& product,
                     const std::shared_ptr<kit::UINavigationController>& navigation);
    // Starts a fresh list: older replies and retries no longer apply.
    void resetList();
    // True while the current page has not been requested: at the start page 1 differs from
    // requestedPage 0, and once both are 1 the answer is false. For the wish list it is false
    // whatever the numbers say.
    bool pageCanGoOut() const { return !showWishList && requestedPage != page; }

    // The reply, failure and retry methods take a generation as an argument, which lets a call
    // from before a reset be told apart from a current one.
    int generation_ = 0;
};

}  // namespace app
