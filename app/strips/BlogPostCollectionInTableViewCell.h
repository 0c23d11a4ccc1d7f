/*
 * Lets a table cell act as data source and delegate of the collection view inside it. A caller
 * registers the nib, sets the look fields it wants to change, and then calls setData, which stores
 * the content and refreshes the header. The cell holds its subviews weakly, since its view tree
 * already owns them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PostModel.h"
#include "models/ProductCategoriesModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

namespace app {

// One table row of blog post cards under a header; a card opens the single post page, show-all the post
// list, both from the hosting screen's storyboard. Nib "BlogPostCollectionInTableViewCell".
class BlogPostCollectionInTableViewCell : public kit::UITableViewCell,
                                          public kit::UICollectionViewDataSource,
                                          public kit::UICollectionViewDelegate {
  public:
    BlogPostCollectionInTableViewCell(kit::UITableViewCellStyle style,
                                      std::optional<std::string> reuseIdentifier);
    explicit BlogPostCollectionInTableViewCell(const kit::Coder& coder);

    // Unset and empty both show no cards. Each bound card shares ownership of its post, so a post
    // can outlive this list.
    std::optional<std::vector<std::shared_ptr<PostModel>>> Posts;
    // Weak: the screen owns the table that owns this cell.
    std::weak_ptr<kit::UIViewController> viewController;
    // The outlets are filled by the nib's connect step and stay empty when a cell is made without
    // it, so lock and check them before use.
    std::weak_ptr<kit::UICollectionView> collectionView;
    std::weak_ptr<kit::UIView> vw_topSeperator;
    std::weak_ptr<kit::UIView> vw_bottomSeperator;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIButton> btn_title;
    int groupId = 0;
    std::string HeaderTitle;
    bool ShowTopSeperator = false;
    bool ShowBottomSeperator = false;
    // BindInfo applies it, so a new colour shows after the next setData or BindInfo call.
    kit::UIColor collectionViewBackground = kit::UIColor::clear();
    std::shared_ptr<ProductCategoriesModel> category;
    std::weak_ptr<kit::UIButton> btn_showAll;

    void setData(const std::shared_ptr<kit::UIViewController>& viewController, const std::string& title,
                 std::optional<std::vector<std::shared_ptr<PostModel>>> posts,
                 std::shared_ptr<ProductCategoriesModel> category);
    void BindInfo();
    // Registered as the action "btn_showAll:", with a colon, not under its C++ name.
    void btn_showAll_(const kit::Object::Sender& sender);

    void awakeFromNib() override;
    int numberOfItems(const std::shared_ptr<kit::UICollectionView>& collectionView, int section) override;
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override;
    void didSelectItem(const std::shared_ptr<kit::UICollectionView>& collectionView,
                       const kit::IndexPath& indexPath) override;

    static void registerNib();

  protected:
    void postInit() override;
};

}  // namespace app
