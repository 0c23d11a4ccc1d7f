#pragma once

#include <memory>
#include <string>

#include "core/PostModel.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace app {

// One post card of the blog strip: thumbnail and title in a rounded frame. Nib
// "BlogPostCarouselCollectionViewCell".
class BlogPostCarouselCollectionViewCell : public kit::UICollectionViewCell {
  public:
    BlogPostCarouselCollectionViewCell();
    explicit BlogPostCarouselCollectionViewCell(const kit::CGRect& frame);
    explicit BlogPostCarouselCollectionViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_post;
    std::weak_ptr<kit::UILabel> lbl_title;
    // Its superview is the card's outer frame.
    std::weak_ptr<kit::UIView> vw_container;
    const std::string GoToProductPageSelector = "GoToPostPageWithSender:";
    std::weak_ptr<kit::UINavigationController> navigationController;
    std::shared_ptr<PostModel> PostProduct;

    void bind(const std::shared_ptr<PostModel>& post, const kit::IndexPath& indexPath,
              const std::shared_ptr<kit::UINavigationController>& navigationController);
    // Opens the post page from the main storyboard on the card's navigation controller.
    void GoToPostPageWithSender(const kit::Object::Sender& sender);

    static void registerNib();

  protected:
    void postInit() override;
};

}  // namespace app
