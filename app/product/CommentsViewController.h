#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/CommentsModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"
#include "services/StarRatingView.h"
#include "ui/MyUIViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"

namespace app {

// A product's reviews under a header with its title, average rating and number of ratings; a flat list of
// reviews, or reviews with their replies indented to two levels when the shop says "v2". The bar button
// opens the new-review form over the list. Scene "CommentsViewController" of the main storyboard; the
// product page sets productId, productName and product before the push.
class CommentsViewController : public MyUIViewController, public kit::UITableViewDataSource {
  public:
    // How a row of a level looks: the container's width constant and the content background.
    struct LevelStyle {
        kit::CGFloat containerWidth = 0;
        kit::UIColor background;
    };

    CommentsViewController();
    explicit CommentsViewController(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_productTitle;
    std::weak_ptr<kit::UILabel> lbl_starCount;
    std::weak_ptr<kit::UITableView> tableView;
    std::weak_ptr<kit::UILabel> lbl_rank;
    std::weak_ptr<kit::StarRatingView> str_rank;
    std::int64_t productId = 0;
    std::string productName;
    std::shared_ptr<ProductsModel> product;
    std::vector<CommentsModel> comments;

    // The reviews address of a product for the shop's display type.
    static std::string reviewsURL(std::int64_t productId, const std::string& displayType);
    // The rows a reply gives: none when it holds no reviews, else the top-level reviews ("v1" and
    // anything else) or the flattened threads ("v2").
    static std::optional<std::vector<CommentsModel>> rowsFrom(const kit::JSON& reply,
                                                              const std::string& displayType);
    static LevelStyle levelStyle(std::int64_t level);
    // "از مجموع " + the formatted count + "رای".
    static std::string ratingCountText(std::int64_t count);

    void AddNewComment();
    void BindComments();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void setAddButton();
    void bindHeader();
    void commentsArrived(const kit::JSON& reply);
};

}  // namespace app
