/*
 * Declares the home tab's controller, which is also the data source and delegate of its own table.
 * Loaders fill the layout, and the table callbacks and tap handlers read it back, so the layout
 * and the table have to change together. RowBinder holds the row look, while the private methods
 * add what is particular to this page.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "home/HomeLayout.h"
#include "home/RowBinder.h"
#include "home/RowListLoader.h"
#include "ui/MyUIViewController.h"
#include "uikit/Coder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIRefreshControl.h"
#include "uikit/UITableView.h"

namespace kit {
// A forward declaration is enough, as this header uses the type just through a pointer.
class UIGestureRecognizer;
}

namespace app {

// Used here by reference alone, so sources that touch the members of these cells must include
// their headers.
class BannerTableCell;
class CollectionViewInTableViewCell;

// The home tab: one table whose rows the shop's home layout names (sliders, buttons, grids, banners, product
// and post strips, the special offer, the lottery board). The layout store is the screen's `layout`; the
// rows, the loaders and the taps read it by row key.
class ExploreViewController : public MyUIViewController,
                              public kit::UITableViewDataSource,
                              public kit::UITableViewDelegate {
  public:
    using HomeScreenTypeEnum = app::HomeScreenTypeEnum;
    static constexpr const char* kIdentifier = "ExploreViewController";

    ExploreViewController();
    // The constructor that registerScene uses; it starts with the same gridHeight and row look as
    // the default one.
    explicit ExploreViewController(const kit::Coder& coder);

    // The row count and the row heights are both read from here, so the table needs a reload after
    // a change, or it keeps showing the old rows.
    HomeLayout layout;
    // A const data member such as this one rules out assigning one controller to another.
    const int TopProductsSectionId = 3;
    std::shared_ptr<kit::UIImageView> img_recentProductsBanner;
    std::vector<std::shared_ptr<ProductsModel>> TopProducts;
    std::shared_ptr<kit::UIImageView> img_mostSaleBanner;
    std::vector<std::shared_ptr<ProductsModel>> NewProducts;
    std::weak_ptr<kit::UIButton> btn_showCategories;
    const int ShowCategoriesSectionId = 1;
    const int BannerSectionId = 0;
    std::string HomeBannerSegueId = "HomeBannerSegue";
    std::optional<std::vector<std::shared_ptr<BannerModel>>> HomeBannerSlides;
    // Weak because the root view owns the table; it is filled by connectViews and is null before
    // that.
    std::weak_ptr<kit::UITableView> tableView;
    const std::string slidersegueInd = "homeandgroupViewSlider_segue";
    const std::string newproductsegueInd = "homeandgroupViewNewProduct_segue";
    const std::string topproductsegueInd = "homeandgroupViewTopProduct_segue";
    const std::string specialofferSegueId = "segue_specialOffer";
    const kit::CGFloat gridHeight;
    // Stays 0 until viewDidLoad measures it, and full-screen rows have no height until then.
    kit::CGFloat screenHeight = 0;
    // Made in setupTable and also held by the table as a subview, so it can be reached after
    // loading to end the spinner.
    std::shared_ptr<kit::UIRefreshControl> refreshControll;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    // Forwards to rowHeight, so a new row kind gets its height there.
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    // Zero here and for the footer leaves no gap around the rows.
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    std::optional<kit::CGFloat> heightForFooter(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    // The row's height as the rows decide it, automaticDimension included.
    kit::CGFloat rowHeight(int row) const;

    // The trailing underscore keeps this handler apart from the btn_showCategories outlet, since a
    // class cannot give both the same name.
    void btn_showCategories_(const kit::Object::Sender& sender);
    // Called from viewDidLoad and again by each pull to refresh, so it has to cope with a layout
    // that is already filled.
    void LoadGrid();
    void LoadTopProducts(int row);
    void LoadNewsProduct(int row);
    void LoadSpecialProductList(int row);
    void LoadNewsPosts(int row);
    void LoadSpecialCategoryProducts(int row);
    // The recognizer is null when the action's sender is of another type; the same holds for the
    // button of goToButtonLink.
    void GoToLink(const std::shared_ptr<kit::UIGestureRecognizer>& recognizer);
    void goToButtonLink(const std::shared_ptr<kit::UIButton>& button);
    void ShowUpdatePopup();
    void CheckForLastOrder();

    // The address a product strip's show-all opens.
    static std::string moreAddress(const GridProductList& list);

    // Has to run before the storyboard is asked for this screen; further calls change nothing.
    static void registerScene();

  protected:
    // Binds the action names that controls and cells send to the methods of this class.
    void postInit() override;

  private:
    // viewDidLoad calls this and the three setup methods below once, in the order declared.
    void setupLogo();
    void setupScreenHeight();
    void setupSearchButton();
    void setupTable();
    void readLayout(const kit::JSON& reply);
    void endLoading();
    void startLoad(const HomeListLoad& load);
    // The template is just declared here, so a call must sit where its definition is visible or
    // rely on an explicit instantiation.
    template <class Model>
    void loadList(int row, HomeRowKind kind, GlobalVariables::Addresses address,
                  RowListLoader::ParametersOf<Model> parameters, RowListLoader::Overlay overlay);

    // The home page's own part of a button, a product strip's header and a banner.
    void wireButton(const std::string& key, const std::shared_ptr<kit::UIButton>& button);
    // Static, so the header can depend on nothing but the kind, the cell and the list passed in.
    static void styleStripHeader(HomeRowKind kind, CollectionViewInTableViewCell& cell,
                                 const GridProductList& list);
    void frameBanner(BannerTableCell& cell, kit::UIImageView& image, const BannerModel& banner) const;
    void routeTap(const std::shared_ptr<BannerModel>& banner);

    // Built with this page's row look in both constructors and kept for the controller's lifetime.
    RowBinder binder_;
};

}  // namespace app
