#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "home/ButtonTableCell.h"
#include "home/ExploreViewController.h"
#include "home/SliderTableCell.h"
#include "net/PercentEncoding.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

// The home rows: one cell set-up per row kind.
namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kSpecialOfferTitle = "پیـشـــــنهاد ویـــژه";
constexpr const char* kGoToLink = "GoToLink:";

kit::UIColor palette(my role) {
    return UIColorExt::color(role, "FF");
}

std::shared_ptr<kit::UITableViewCell> plainCell() {
    return kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
}

const char* iconFor(const std::string& linkType) {
    if (linkType == "instagram" || linkType == "telegram") return "ic_arrow_right";
    if (linkType == "product") return "ic_view_carousel";
    if (linkType == "search") return "ic_search";
    return "ic_format_list_bulleted";
}

bool hasRecognizers(const kit::UIView& view) {
    const auto& recognizers = view.gestureRecognizers();
    return recognizers && !recognizers->empty();
}

}  // namespace

std::string ExploreViewController::moreAddress(const GridProductList& list) {
    auto address = fullURL(GlobalVariables::Addresses::ProductsURL) +
                   "?sortby=" + kit::percentEncode(list.sortby, kit::CharacterSet::unreserved);
    if (list.category && list.category->id != 0)
        address += "&category_id=" + std::to_string(list.category->id);
    return address;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const auto kind = layout.kindAt(row);
    if (!kind) return plainCell();
    const auto key = *layout.keyAt(row);
    std::shared_ptr<kit::UITableViewCell> cell;
    switch (*kind) {
        case HomeRowKind::slider:
            cell = sliderRow(table, row, key);
            break;
        case HomeRowKind::button:
            cell = buttonRow(table, key);
            break;
        case HomeRowKind::bestseller:
        case HomeRowKind::special_category:
        case HomeRowKind::recent:
        case HomeRowKind::special_offer:
            cell = productRow(table, indexPath, *kind, key);
            break;
        case HomeRowKind::post_recent:
            cell = postRow(table, indexPath, key);
            break;
        case HomeRowKind::lottery:
            cell = lotteryRow(table, indexPath, key);
            break;
        case HomeRowKind::grid:
            cell = gridRow(table, row, key);
            break;
        case HomeRowKind::banner:
            cell = bannerRow(table, row, key);
            break;
    }
    return cell ? cell : plainCell();
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::sliderRow(
    const std::shared_ptr<kit::UITableView>& table, int row, const std::string& key) {
    const auto* value = layout.valueFor(key);
    const auto* banners = value ? std::get_if<HomeBanners>(value) : nullptr;
    auto cell =
        std::dynamic_pointer_cast<SliderTableCell>(table->dequeueReusableCell(SliderTableCell::kIdentifier));
    if (!banners || !cell) return cell;
    cell->setTag(row);
    cell->showSlides(*banners, key, navigationController());
    return cell;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::buttonRow(
    const std::shared_ptr<kit::UITableView>& table, const std::string& key) {
    auto model = layout.modelFor<GridButton>(key);
    auto cell =
        std::dynamic_pointer_cast<ButtonTableCell>(table->dequeueReusableCell(ButtonTableCell::kIdentifier));
    auto button = cell ? cell->btn.lock() : nullptr;
    if (!model || !button) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    button->setTitle(model->text, kit::UIControlState::normal);
    button->setBackgroundColor(palette(my::navigtionbar));
    UIViewExt::roundCorners(*button, 10, palette(my::white));
    button->setTitleColor(palette(my::secondColor), kit::UIControlState::normal);
    button->setTintColor(palette(my::secondColor));
    button->setAccessibilityHint(key);
    button->setImage(kit::UIImage::named(iconFor(model->link_type)), kit::UIControlState::normal);
    UIButtonExt::RightImageButton(*button);
    button->addTarget(sharedAs<kit::Object>(), "goToButtonLink:", kit::UIControlEvents::touchUpInside);
    return cell;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::productRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, HomeRowKind kind,
    const std::string& key) {
    auto model = layout.modelFor<GridProductList>(key);
    auto generic = table->dequeueReusableCell("CollectionViewInTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<CollectionViewInTableViewCell>(generic);
    if (!model || !cell) return generic;
    if (!model->items) {
        UIViewExt::showActivityIndicatory(cell);
        return cell;
    }
    if (cell->tag() != 0) return cell;
    cell->setData(sharedAs<kit::UIViewController>(), model->title, model->items, model->category);
    auto title = cell->lbl_title.lock();
    if (title) title->setText(model->title);
    auto countdown = cell->specialOffer.lock();
    auto showAll = cell->btn_showAll.lock();
    if (kind == HomeRowKind::special_offer) {
        if (title) {
            title->setText(kit::localized(kSpecialOfferTitle));
            UIViewExt::roundCorners(*title, 5);
            title->setBackgroundColor(palette(my::danger));
            title->setTextColor(kit::UIColor::white());
        }
        if (countdown) {
            countdown->calculateTimeInSecond(GlobalVariables::shared().ShopSetting.specialOfferTime);
            countdown->setHidden(false);
        }
        if (showAll) showAll->setHidden(true);
    } else {
        if (title) {
            title->setBackgroundColor(kit::UIColor::clear());
            title->setTextColor(palette(my::black));
        }
        if (countdown) countdown->setHidden(true);
        if (showAll) showAll->setHidden(false);
        cell->customUrl = moreAddress(*model);
    }
    cell->collectionViewBackground = kit::UIColor::white();
    auto strip = cell->collectionView.lock();
    if (strip) strip->reloadData();
    if (UIViewExt::hasActivityIndicatory(cell)) {
        UIViewExt::deleteActivityIndicatory(cell);
        if (strip) strip->setContentOffset({10000, 0});
    }
    return cell;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::postRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    auto model = layout.modelFor<GridPostList>(key);
    auto generic = table->dequeueReusableCell("BlogPostCollectionInTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<BlogPostCollectionInTableViewCell>(generic);
    if (!model || !cell) return generic;
    if (!model->items) {
        UIViewExt::showActivityIndicatory(cell);
        return cell;
    }
    if (cell->tag() != 0) return cell;
    cell->setData(sharedAs<kit::UIViewController>(), model->title, model->items, nullptr);
    cell->collectionViewBackground = kit::UIColor::white();
    if (auto strip = cell->collectionView.lock()) strip->reloadData();
    UIViewExt::deleteActivityIndicatory(cell);
    return cell;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::lotteryRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    auto lottery = layout.modelFor<LotteryModel>(key);
    auto generic = table->dequeueReusableCell("LotteryHomePageLeaderBoardTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<LotteryHomePageLeaderBoardTableViewCell>(generic);
    if (!lottery || !cell) return generic;
    cell->navigationController = navigationController();
    cell->lottery = lottery;
    cell->BindInfo();
    return cell;
}

void ExploreViewController::markImage(const std::shared_ptr<kit::UIImageView>& image, int row, int slot,
                                      int tagOffset) {
    if (!hasRecognizers(*image))
        image->addGestureRecognizer(
            kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), kGoToLink));
    image->setTag(row + tagOffset);
    marks_.mark(image, {row, slot});
}

}  // namespace app
