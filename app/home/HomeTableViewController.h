/*
 * Declares a static table screen whose product lists double as its display state: an empty list
 * means a closed row and a refused segue. The load methods fill a list by way of loadProducts, and
 * the overrides read it back when the table or a segue asks. The scene has to be registered before
 * a storyboard can make the screen by its identifier.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/BannerModel.h"
#include "models/ProductsModel.h"
#include "ui/MyUITableViewController.h"
#include "uikit/Coder.h"
#include "uikit/UITableViewCell.h"

namespace app {

// The older home screen of the side menu: a static table of a banner section and two product sections; a
// best-selling list from the shop goes through a segue to a product carousel.
class HomeTableViewController : public MyUITableViewController {
  public:
    static constexpr const char* kIdentifier = "HomeTableViewController";

    HomeTableViewController();
    explicit HomeTableViewController(kit::UITableViewStyle style);
    explicit HomeTableViewController(const kit::Coder& coder);

    // Section numbers are positions in the static table, not free identifiers; changing one means
    // reordering the sections where the screen is built.
    const int TopProductsSectionId = 1;
    std::vector<std::shared_ptr<ProductsModel>> TopProducts;
    const int NewProductsSectionId = 2;
    std::vector<std::shared_ptr<ProductsModel>> NewProducts;
    const int BannerSection = 0;
    std::string HomeBannerSegueId = "HomeBannerSegue";
    // Absent until someone sets it, and absence is what blocks the banner segue.
    std::optional<std::vector<std::shared_ptr<BannerModel>>> HomeBannerSlides;
    std::weak_ptr<kit::UITableViewCell> tc_slider;
    const std::string slidersegueInd = "homeandgroupViewSlider_segue";
    const std::string newproductsegueInd = "homeandgroupViewNewProduct_segue";
    const std::string topproductsegueInd = "homeandgroupViewTopProduct_segue";
    const std::string specialofferSegueId = "segue_specialOffer";

    void viewDidLoad() override;
    void LoadTopProducts();
    void LoadNewsProduct();

    std::optional<std::string> titleForHeader(const std::shared_ptr<kit::UITableView>&, int) override {
        return std::nullopt;
    }
    // With headers and footers at zero as well, a product section whose row is 0 high takes no
    // space at all.
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    std::optional<kit::CGFloat> heightForFooter(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    bool shouldPerformSegue(const std::string& identifier, const Sender& sender) override;
    void prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender& sender) override;

    static void registerScene();

  private:
    // Takes a pointer to member rather than a reference, so the list is looked up on the screen
    // when the reply arrives.
    void loadProducts(std::vector<std::shared_ptr<ProductsModel>> HomeTableViewController::*list,
                      const std::string& segue);
};

}  // namespace app
