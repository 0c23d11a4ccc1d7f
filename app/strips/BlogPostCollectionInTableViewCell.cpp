/*
 * Shows a row of blog cards in a table and opens single posts or the whole post list from it.
 * buildNib and connectNib create the row and link its weak outlets, and awakeFromNib makes the
 * cell both data source and delegate of its strip. setData then stores the screen, title and posts
 * and calls BindInfo for the header and colours. The strip gets its cards through numberOfItems
 * and cellForItem, which read Posts. Taps go through the weak viewController, so they end quietly
 * once the screen is gone.
 */
#include "strips/BlogPostCollectionInTableViewCell.h"

#include "content/SingleRSSPostViewController.h"
#include "strips/BlogPostCarouselCollectionViewCell.h"
#include "strips/StripNavigation.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/UIColorExt.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kNib = "BlogPostCollectionInTableViewCell";
constexpr const char* kCard = "BlogPostCarouselCollectionViewCell";
// Used by postInit to register the handler and by connectNib to target it; the two texts must
// match for the tap to arrive.
constexpr const char* kShowAllAction = "btn_showAll:";
constexpr kit::CGFloat kRowHeight = 280;

using StripOutlets::find;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<BlogPostCollectionInTableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, StripOutlets::kRowWidth, kRowHeight});
    // The item size equals the card's own 200 by 220, which leaves 60 of the row's 280 in height
    // for everything else.
    StripOutlets::layoutStripRow(
        *cell->contentView(),
        {.height = kRowHeight, .showAllCaption = "نمایش همه", .itemSize = kit::CGSize{200, 220}});
    return {cell};
}

void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<BlogPostCollectionInTableViewCell>(objects[0]);
    if (!cell) return;
    cell->collectionView = find<kit::UICollectionView>(cell, "collectionView");
    cell->vw_topSeperator = find<kit::UIView>(cell, "vw_topSeperator");
    cell->vw_bottomSeperator = find<kit::UIView>(cell, "vw_bottomSeperator");
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->btn_title = find<kit::UIButton>(cell, "btn_title");
    auto showAll = find<kit::UIButton>(cell, "btn_showAll");
    cell->btn_showAll = showAll;
    if (showAll)
        showAll->addTarget(cell->sharedAs<kit::Object>(), kShowAllAction,
                           kit::UIControlEvents::touchUpInside);
}

}  // namespace

BlogPostCollectionInTableViewCell::BlogPostCollectionInTableViewCell(
    kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}

BlogPostCollectionInTableViewCell::BlogPostCollectionInTableViewCell(const kit::Coder& coder)
    : kit::UITableViewCell(coder) {}

void BlogPostCollectionInTableViewCell::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void BlogPostCollectionInTableViewCell::postInit() {
    kit::UITableViewCell::postInit();
    registerAction(kShowAllAction, &BlogPostCollectionInTableViewCell::btn_showAll_);
}

void BlogPostCollectionInTableViewCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
    if (auto strip = collectionView.lock()) {
        auto self = sharedAs<BlogPostCollectionInTableViewCell>();
        // Passed as weak pointers: the cell keeps the strip alive through its view tree, so a
        // strong link back would form a cycle that never frees either.
        strip->setDataSource(std::weak_ptr<kit::UICollectionViewDataSource>(self));
        strip->setDelegate(std::weak_ptr<kit::UICollectionViewDelegate>(self));
        // kCard is both nib name and reuse identifier. cellForItem dequeues with the same
        // constant, so the two uses have to stay equal.
        strip->registerNib(kit::make<kit::UINib>(kCard), kCard);
    }
    // The separator flags are read at this point and BindInfo does not look at them again. With
    // their defaults of false, both separators are hidden.
    if (auto top = vw_topSeperator.lock()) top->setHidden(!ShowTopSeperator);
    if (auto bottom = vw_bottomSeperator.lock()) bottom->setHidden(!ShowBottomSeperator);
}

void BlogPostCollectionInTableViewCell::setData(const std::shared_ptr<kit::UIViewController>& screen,
                                                const std::string& title,
                                                std::optional<std::vector<std::shared_ptr<PostModel>>> posts,
                                                std::shared_ptr<ProductCategoriesModel> shown) {
    viewController = screen;
    HeaderTitle = title;
    Posts = std::move(posts);
    category = std::move(shown);
    BindInfo();
}

void BlogPostCollectionInTableViewCell::BindInfo() {
    if (auto button = btn_title.lock()) {
        StripStyle::styleTitleButton(*button, UIColorExt::my::navigtionbarTitle);
    }
    if (auto strip = collectionView.lock()) strip->setBackgroundColor(collectionViewBackground);
    if (auto title = lbl_title.lock()) {
        title->setText(HeaderTitle);
        // If the named font cannot be found, the default font takes its place at the same size of
        // 18.
        title->setFont(kit::UIFont::named("IRANSans-Bold", 18).value_or(kit::UIFont::defaultFont(18)));
    }
}

int BlogPostCollectionInTableViewCell::numberOfItems(const std::shared_ptr<kit::UICollectionView>&, int) {
    // No list and an empty list both count as zero items.
    return Posts ? static_cast<int>(Posts->size()) : 0;
}

std::shared_ptr<kit::UICollectionViewCell> BlogPostCollectionInTableViewCell::cellForItem(
    const std::shared_ptr<kit::UICollectionView>& view, const kit::IndexPath& indexPath) {
    auto cell = view->dequeueReusableCell(kCard, indexPath);
    auto card = std::dynamic_pointer_cast<BlogPostCarouselCollectionViewCell>(cell);
    auto screen = viewController.lock();
    // The strip needs a cell for each item, so one is returned even when the row has no post; it
    // is just not bound. If the screen is gone the card still shows its post, but with a null
    // navigation controller its own action does nothing.
    if (auto post = StripNavigation::at(Posts, indexPath.row); card && post)
        card->bind(post, indexPath, screen ? screen->navigationController() : nullptr);
    return cell;
}

void BlogPostCollectionInTableViewCell::didSelectItem(const std::shared_ptr<kit::UICollectionView>&,
                                                      const kit::IndexPath& indexPath) {
    auto screen = viewController.lock();
    auto post = StripNavigation::at(Posts, indexPath.row);
    auto storyboard = screen ? screen->storyboard() : nullptr;
    auto navigation = screen ? screen->navigationController() : nullptr;
    // The weak screen may be gone, or may have no storyboard or navigation controller. No page is
    // created unless the whole chain is there.
    if (!post || !storyboard || !navigation) return;
    auto page =
        storyboard->instantiateViewController<SingleRSSPostViewController>("SingleRSSPostViewController");
    if (!page) return;
    page->post = post;
    navigation->pushViewController(page, true);
}

void BlogPostCollectionInTableViewCell::btn_showAll_(const kit::Object::Sender&) {
    auto screen = viewController.lock();
    auto storyboard = screen ? screen->storyboard() : nullptr;
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!storyboard || !navigation) return;
    // The list page gets nothing from this row: neither Posts nor category is handed over.
    if (auto list = storyboard->instantiateViewController("PostRSSViewController"))
        navigation->pushViewController(list, true);
}

}  // namespace app
