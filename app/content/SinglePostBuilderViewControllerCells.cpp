#include "content/SinglePostBuilderViewController.h"
#include "content/TextViewContentTableViewCell.h"
#include "content/VideoTableViewCell.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "home/MainSlideShowView.h"
#include "home/SliderTableCell.h"
#include "services/ImageLoader.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIImage.h"
#include "uikit/UITapGestureRecognizer.h"

// The page-builder rows: one cell set-up per row kind.
namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kGoToLink = "GoToLink:";
constexpr kit::CGFloat kEstimatedHeight = 200;
constexpr int kFirstTag = 30;
constexpr int kSecondTag = 50;
constexpr int kThirdTag = 70;

kit::UIColor palette(my role) {
    return UIColorExt::color(role, "FF");
}

std::shared_ptr<kit::UITableViewCell> plainCell() {
    return kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
}

const char* iconFor(const std::string& linkType) {
    if (linkType == "instagram" || linkType == "telegram") return "ic_arrow_right";
    if (linkType == "single_category") return "ic_format_list_bulleted";
    if (linkType == "product" || linkType == "post") return "ic_view_carousel";
    if (linkType == "search") return "ic_search";
    return "ic_format_list_bulleted";
}

void styleGridImage(kit::UIImageView& image) {
    image.setContentMode(kit::UIViewContentMode::scaleToFill);
    UIViewExt::roundCorners(image, 10);
    image.setClipsToBounds(true);
    image.setUserInteractionEnabled(true);
}

}  // namespace

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const auto kind = elements.kindAt(row);
    if (!kind) return plainCell();
    const auto key = *elements.keyAt(row);
    std::shared_ptr<kit::UITableViewCell> cell;
    switch (*kind) {
        case BuilderRowKind::slider:
            cell = sliderRow(table, key);
            break;
        case BuilderRowKind::button:
            cell = buttonRow(table, key);
            break;
        case BuilderRowKind::bestseller:
        case BuilderRowKind::special_category:
        case BuilderRowKind::recent:
            cell = productRow(table, indexPath, key);
            break;
        case BuilderRowKind::post_recent:
            cell = postRow(table, indexPath, key);
            break;
        case BuilderRowKind::lottery:
            cell = lotteryRow(table, indexPath, key);
            break;
        case BuilderRowKind::video:
            cell = videoRow(table, indexPath, key);
            break;
        case BuilderRowKind::text:
            cell = textRow(table, indexPath, key);
            break;
        case BuilderRowKind::grid:
            cell = gridRow(table, row, key);
            break;
        case BuilderRowKind::banner:
            cell = bannerRow(table, row, key);
            break;
    }
    return cell ? cell : plainCell();
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::sliderRow(
    const std::shared_ptr<kit::UITableView>& table, const std::string& key) {
    const auto* banners = elements.get<HomeBanners>(key);
    auto cell =
        std::dynamic_pointer_cast<SliderTableCell>(table->dequeueReusableCell(SliderTableCell::kIdentifier));
    if (banners && cell) cell->showSlides(*banners, key, navigationController());
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::buttonRow(
    const std::shared_ptr<kit::UITableView>& table, const std::string& key) {
    auto model = elements.modelFor<GridButton>(key);
    auto cell =
        std::dynamic_pointer_cast<ButtonTableCell>(table->dequeueReusableCell(ButtonTableCell::kIdentifier));
    auto button = cell ? cell->btn.lock() : nullptr;
    if (!model || !button) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    button->setTitle(model->text, kit::UIControlState::normal);
    button->setBackgroundColor(palette(my::white));
    UIViewExt::roundCorners(*button, 5, palette(my::white));
    button->setTitleColor(palette(my::navigtionbar), kit::UIControlState::normal);
    button->setTintColor(palette(my::navigtionbar));
    button->setImage(kit::UIImage::named(iconFor(model->link_type)), kit::UIControlState::normal);
    UIButtonExt::RightImageButton(*button);
    std::weak_ptr<SinglePostBuilderViewController> weakSelf = sharedAs<SinglePostBuilderViewController>();
    std::weak_ptr<kit::UIButton> weakButton = button;
    UIButtonExt::actionHandleWithControlEvents(*button, kit::UIControlEvents::touchUpInside,
                                               [weakSelf, weakButton, model] {
                                                   auto self = weakSelf.lock();
                                                   if (self) self->followButton(*model, weakButton.lock());
                                               });
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::productRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    auto model = elements.modelFor<GridProductList>(key);
    auto generic = table->dequeueReusableCell("CollectionViewInTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<CollectionViewInTableViewCell>(generic);
    if (!model || !cell) return generic;
    if (!model->items) {
        UIViewExt::showActivityIndicatory(cell, false, false, kit::UIColor::white(), true, false);
        return cell;
    }
    if (cell->tag() != 0) return cell;
    cell->setData(sharedAs<kit::UIViewController>(), model->title, model->items, model->category);
    cell->collectionViewBackground = kit::UIColor::white();
    if (auto strip = cell->collectionView.lock()) strip->reloadData();
    if (UIViewExt::hasActivityIndicatory(cell)) UIViewExt::deleteActivityIndicatory(cell);
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::postRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    auto model = elements.modelFor<GridPostList>(key);
    auto generic = table->dequeueReusableCell("BlogPostCollectionInTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<BlogPostCollectionInTableViewCell>(generic);
    if (!model || !cell) return generic;
    if (!model->items) {
        UIViewExt::showActivityIndicatory(cell, false, false, kit::UIColor::white(), true, false);
        return cell;
    }
    if (cell->tag() != 0) return cell;
    cell->setData(sharedAs<kit::UIViewController>(), model->title, model->items, nullptr);
    cell->collectionViewBackground = kit::UIColor::white();
    if (auto strip = cell->collectionView.lock()) strip->reloadData();
    if (UIViewExt::hasActivityIndicatory(cell)) UIViewExt::deleteActivityIndicatory(cell);
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::lotteryRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    table->setEstimatedRowHeight(kEstimatedHeight);
    auto lottery = elements.modelFor<LotteryModel>(key);
    auto generic = table->dequeueReusableCell("LotteryHomePageLeaderBoardTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<LotteryHomePageLeaderBoardTableViewCell>(generic);
    if (!lottery || !cell) return generic;
    cell->navigationController = navigationController();
    cell->lottery = lottery;
    cell->BindInfo();
    cell->layoutIfNeeded();
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::videoRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    table->setEstimatedRowHeight(kEstimatedHeight);
    auto video = elements.modelFor<VideoModel>(key);
    auto generic = table->dequeueReusableCell(VideoTableViewCell::kIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<VideoTableViewCell>(generic);
    if (!video || !cell) return generic;
    cell->bind(video, navigationController());
    cell->layoutIfNeeded();
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::textRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    const auto* text = elements.get<std::string>(key);
    auto generic = table->dequeueReusableCell(TextViewContentTableViewCell::kIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<TextViewContentTableViewCell>(generic);
    if (!text || !cell) return generic;
    // A cell that shows this text already keeps its page; one reused for another text loads that one.
    if (cell->shows(*text)) return cell;
    cell->FillItemWithContent(*text, table, indexPath);
    table->setEstimatedRowHeight(kEstimatedHeight);
    return cell;
}

void SinglePostBuilderViewController::markImage(const std::shared_ptr<kit::UIImageView>& image,
                                                RowImageMarks::Mark mark, int tag, bool emptyListCounts) {
    const auto& recognizers = image->gestureRecognizers();
    const bool needsRecognizer = !recognizers || (emptyListCounts && recognizers->empty());
    if (needsRecognizer)
        image->addGestureRecognizer(
            kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), kGoToLink));
    image->setTag(tag);
    marks_.mark(image, mark);
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::gridRow(
    const std::shared_ptr<kit::UITableView>& table, int row, const std::string& key) {
    const auto* banners = elements.get<HomeBanners>(key);
    auto cell =
        std::dynamic_pointer_cast<GridTableCell>(table->dequeueReusableCell(GridTableCell::kIdentifier));
    if (!cell || !banners) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    if (banners->empty()) return cell;
    auto first = cell->img_first.lock();
    auto second = cell->img_second.lock();
    auto third = cell->img_third.lock();
    if (!first || !second || !third) return cell;
    auto& loader = kit::ImageLoader::shared();
    loader.setImage(first, (*banners)[0]->image);
    for (const auto& image : {first, second, third}) styleGridImage(*image);
    markImage(first, {row, 0}, row + kFirstTag, false);
    // A short grid hides the images it does not use, so a longer grid can show them again.
    second->setHidden(banners->size() < 2);
    third->setHidden(banners->size() < 3);
    if (banners->size() >= 2) {
        loader.setImage(second, (*banners)[1]->image);
        markImage(second, {row, 1}, row + kSecondTag, false);
    }
    if (banners->size() >= 3) {
        markImage(third, {row, 2}, row + kThirdTag, false);
        loader.setImage(third, (*banners)[2]->image);
    }
    return cell;
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::bannerRow(
    const std::shared_ptr<kit::UITableView>& table, int row, const std::string& key) {
    auto banner = elements.modelFor<BannerModel>(key);
    auto cell =
        std::dynamic_pointer_cast<BannerTableCell>(table->dequeueReusableCell(BannerTableCell::kIdentifier));
    auto image = cell ? cell->img_banner.lock() : nullptr;
    if (!banner || !image) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    if (auto frame = image->superview()) UIViewExt::roundCorners(*frame, 10);
    kit::ImageLoader::shared().setImage(image, banner->image);
    image->setContentMode(kit::UIViewContentMode::scaleToFill);
    image->setClipsToBounds(true);
    image->setUserInteractionEnabled(true);
    markImage(image, {row, -1}, row, true);
    return cell;
}

}  // namespace app
