/*
 * Builds, fills and handles one blog card. registerNib files a pair of functions: buildNib creates
 * the cell with its named subviews, and connectNib finds those views by name and stores them as
 * weak outlets. bind puts a post into the outlets and keeps the post and the navigation
 * controller, which GoToPostPageWithSender later uses to push the post page. The action therefore
 * does nothing until bind has supplied both.
 */
#include "strips/BlogPostCarouselCollectionViewCell.h"

#include <optional>

#include "content/SingleRSSPostViewController.h"
#include "services/ImageLoader.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UIImage.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kNib = "BlogPostCarouselCollectionViewCell";
constexpr const char* kPlaceholder = "img_blog_placeholder";
// The strip row in BlogPostCollectionInTableViewCell.cpp gives its items the same 200 by 220, so
// change both together.
constexpr kit::CGFloat kWidth = 200;
constexpr kit::CGFloat kHeight = 220;

using StripOutlets::find;
using StripOutlets::named;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<BlogPostCarouselCollectionViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, kHeight});
    auto frame = named<kit::UIView>("vw_frame", cell->bounds());
    cell->contentView()->addSubview(frame);
    // The inset leaves 192 by 212 inside the 200 by 220 cell. The image takes the full 192 across
    // and 150 down; the title runs from 156 to 208, just above the lower edge.
    auto container = named<kit::UIView>("vw_container", frame->bounds().insetBy(4, 4));
    frame->addSubview(container);
    container->addSubview(named<kit::UIImageView>("img_post", {0, 0, kWidth - 8, 150}));
    auto title = named<kit::UILabel>("lbl_title", {8, 156, kWidth - 24, 52});
    title->setNumberOfLines(2);
    container->addSubview(title);
    return {cell};
}

void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<BlogPostCarouselCollectionViewCell>(objects[0]);
    // An empty list or an object of another type leaves the outlets unset; bind locks each one and
    // skips those it cannot reach.
    if (!cell) return;
    cell->img_post = find<kit::UIImageView>(cell, "img_post");
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->vw_container = find<kit::UIView>(cell, "vw_container");
}

}  // namespace

BlogPostCarouselCollectionViewCell::BlogPostCarouselCollectionViewCell() = default;
BlogPostCarouselCollectionViewCell::BlogPostCarouselCollectionViewCell(const kit::CGRect& frame)
    : kit::UICollectionViewCell(frame) {}
BlogPostCarouselCollectionViewCell::BlogPostCarouselCollectionViewCell(const kit::Coder& coder)
    : kit::UICollectionViewCell(coder) {}

void BlogPostCarouselCollectionViewCell::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void BlogPostCarouselCollectionViewCell::postInit() {
    kit::UICollectionViewCell::postInit();
    registerAction(GoToProductPageSelector, &BlogPostCarouselCollectionViewCell::GoToPostPageWithSender);
}

void BlogPostCarouselCollectionViewCell::bind(
    const std::shared_ptr<PostModel>& post, const kit::IndexPath&,
    const std::shared_ptr<kit::UINavigationController>& navigation) {
    // Stored before the null check, so binding a null post also stops the action from opening the
    // former one.
    PostProduct = post;
    navigationController = navigation;
    if (!post) return;
    if (auto image = img_post.lock()) {
        // An empty thumbnail is passed on as no URL at all, not as an empty address, with the
        // placeholder alongside.
        std::optional<std::string> url;
        if (!post->thumbnail.empty()) url = post->thumbnail;
        kit::ImageLoader::shared().setImage(image, url, kit::UIImage::named(kPlaceholder));
        image->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        image->setClipsToBounds(true);
    }
    if (auto title = lbl_title.lock()) title->setText(post->title);
    if (auto container = vw_container.lock()) {
        container->setClipsToBounds(true);
        UIViewExt::roundCorners(*container, 10);
        if (auto frame = container->superview())
            UIViewExt::roundCorners(*frame, 10, UIColorExt::color(UIColorExt::my::whitedark, "FF"));
    }
}

void BlogPostCarouselCollectionViewCell::GoToPostPageWithSender(const kit::Object::Sender&) {
    auto navigation = navigationController.lock();
    if (!PostProduct || !navigation) return;
    auto page = kit::UIStoryboard(kMainStoryboard)
                    .instantiateViewController<SingleRSSPostViewController>("SingleRSSPostViewController");
    if (!page) return;
    // The post has to be on the page before the push, which brings the page's view up.
    page->post = PostProduct;
    navigation->pushViewController(page, true);
}

}  // namespace app
