#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/ProductsModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace app {

// A product's attributes as a table: one section per attribute headed by its name, whose one row lists
// the attribute's options. Scene "ProductMoreInfoViewController" of the main storyboard; the product page
// sets `product` before the push.
class ProductMoreInfoViewController : public MyUIViewController,
                                      public kit::UITableViewDataSource,
                                      public kit::UITableViewDelegate {
  public:
    ProductMoreInfoViewController();
    explicit ProductMoreInfoViewController(const kit::Coder& coder);

    std::shared_ptr<ProductsModel> product;
    std::weak_ptr<kit::UITableView> tableView;

    // The text of an attribute's row: its options joined by " , "; none when the attribute has no list.
    static std::optional<std::string> optionsText(const ProductAttributesModel& attribute);

    void viewWillAppear(bool animated) override;

    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    std::optional<std::string> titleForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                              int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;

    static void registerScene();

  private:
    // None for a section past the end of the list, or when there is no list.
    std::shared_ptr<ProductAttributesModel> attributeAt(int section) const;
};

}  // namespace app
