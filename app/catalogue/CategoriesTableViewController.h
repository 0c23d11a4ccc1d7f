#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "strips/ProductsListCarouselViewController.h"
#include "ui/MyUIViewController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace app {

// One level of the category tree as banner rows, with the latest products of the level's category under
// them. Only the top level asks the shop for categories; deeper levels filter the whole list they are given.
// Scene "CategoriesTableViewController" of the main storyboard.
class CategoriesTableViewController : public MyUIViewController,
                                      public kit::UITableViewDataSource,
                                      public kit::UITableViewDelegate {
  public:
    using Categories = std::vector<std::shared_ptr<ProductCategoriesModel>>;

    CategoriesTableViewController();
    explicit CategoriesTableViewController(const kit::Coder& coder);

    Categories CategoriesList;
    Categories VisibleCategories;
    std::shared_ptr<ProductCategoriesModel> ParentModel;
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> CategoryProducts;
    std::weak_ptr<kit::UITableView> tableView;
    int retry = 1;

    // The members of the list whose parent is the given id, in list order.
    static Categories categoriesWithParent(const Categories& list, std::int64_t parent);

    virtual void LoadCategories();
    virtual void LoadNewsProducts();
    virtual void showMyProducts();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                                int section) override;
    std::shared_ptr<kit::UIView> viewForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                               int section) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void categoriesArrived(const kit::JSON& reply);
    void categoriesFailed();
    void productsArrived(const kit::JSON& reply);
    std::shared_ptr<kit::UITableViewCell> categoryCell(const std::shared_ptr<kit::UITableView>& tableView,
                                                       const kit::IndexPath& indexPath);
    std::shared_ptr<kit::UITableViewCell> carouselCell();
    void push(const std::shared_ptr<kit::UIViewController>& screen);
    void openCategory(const std::shared_ptr<ProductCategoriesModel>& category);

    // The carousel row keeps one cell and one child carousel, bound again on every request of the row.
    std::shared_ptr<kit::UITableViewCell> carouselRow_;
    std::shared_ptr<ProductsListCarouselViewController> carousel_;
};

}  // namespace app
