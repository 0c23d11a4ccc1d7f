/*
 * Supplies the cells of the home table. cellForRow asks the layout for a row's kind and key, then
 * lets the row binder fill a cell from the matching model. The parts that belong to this page are
 * passed to the binder as callbacks: wireButton connects a button to its tap handler,
 * styleStripHeader dresses a product strip's header, and frameBanner sets margins and the disabled
 * state. Cells are reused, so the callbacks also reset what an earlier row may have left behind.
 */
#include <functional>

#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "home/BannerTableCell.h"
#include "home/ExploreViewController.h"
#include "net/PercentEncoding.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UILabel.h"

// The home rows: the row binder fills each kind, the header of a product strip and a banner's frame are
// the home page's own.
namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kSpecialOfferTitle = "پیـشـــــنهاد ویـــژه";
constexpr const char* kDisabled = "غیرفعال است.";

kit::UIColor palette(my role) {
    return UIColorExt::color(role, "FF");
}

}  // namespace

// Address of the full product list behind a strip's show-all button. The sort key is
// percent-encoded because it comes from the layout reply and could otherwise break the query.
std::string ExploreViewController::moreAddress(const GridProductList& list) {
    auto address = fullURL(GlobalVariables::Addresses::ProductsURL) +
                   "?sortby=" + kit::percentEncode(list.sortby, kit::CharacterSet::unreserved);
    // The category is always present but has id 0 when the layout names none. Id 12 appends
    // "&category_id=12"; id 0 appends nothing, which leaves the list unfiltered.
    if (list.category && list.category->id != 0)
        address += "&category_id=" + std::to_string(list.category->id);
    return address;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const auto kind = layout.kindAt(row);
    // The table may ask for a row the layout does not hold; a plain cell answers it.
    if (!kind) return RowBinder::plainCell();
    // Dereferenced without a check: a row that has a kind must also have a key.
    const auto key = *layout.keyAt(row);
    std::shared_ptr<kit::UITableViewCell> cell;
    switch (*kind) {
        case HomeRowKind::slider:
            cell = binder_.slider(*this, table, row, key, layout.get<HomeBanners>(key));
            break;
        case HomeRowKind::button:
            cell = binder_.button(table, layout.modelFor<GridButton>(key),
                                  std::bind_front(&ExploreViewController::wireButton, this, key));
            break;
        // The four product kinds share one cell and model. The kind is bound into the header
        // callback, which treats special offers differently.
        case HomeRowKind::bestseller:
        case HomeRowKind::special_category:
        case HomeRowKind::recent:
        case HomeRowKind::special_offer:
            cell = binder_.products(*this, table, indexPath, layout.modelFor<GridProductList>(key),
                                    std::bind_front(&ExploreViewController::styleStripHeader, *kind));
            break;
        case HomeRowKind::post_recent:
            cell = binder_.posts(*this, table, indexPath, layout.modelFor<GridPostList>(key));
            break;
        case HomeRowKind::lottery:
            cell = binder_.lottery(*this, table, indexPath, layout.modelFor<LotteryModel>(key));
            break;
        case HomeRowKind::grid:
            cell = binder_.grid(*this, table, row, layout.get<HomeBanners>(key));
            break;
        case HomeRowKind::banner:
            cell = binder_.banner(*this, table, row, layout.modelFor<BannerModel>(key),
                                  std::bind_front(&ExploreViewController::frameBanner, this));
            break;
    }
    // The table needs a cell for every row, so a null from the binder becomes a plain cell.
    return cell ? cell : RowBinder::plainCell();
}

// The key travels in the accessibility hint because the tap handler receives nothing but the
// button; goToButtonLink reads it back to find the model.
void ExploreViewController::wireButton(const std::string& key, const std::shared_ptr<kit::UIButton>& button) {
    button->setAccessibilityHint(key);
    button->addTarget(sharedAs<kit::Object>(), "goToButtonLink:", kit::UIControlEvents::touchUpInside);
}

void ExploreViewController::styleStripHeader(HomeRowKind kind, CollectionViewInTableViewCell& cell,
                                             const GridProductList& list) {
    auto title = cell.lbl_title.lock();
    if (title) title->setText(list.title);
    auto countdown = cell.specialOffer.lock();
    auto showAll = cell.btn_showAll.lock();
    // A special offer shows a fixed title on a coloured ground and a countdown in place of the
    // show-all button.
    if (kind == HomeRowKind::special_offer) {
        if (title) {
            title->setText(kit::localized(kSpecialOfferTitle));
            UIViewExt::roundCorners(*title, 5);
            title->setBackgroundColor(palette(my::danger));
            title->setTextColor(kit::UIColor::white());
        }
        if (countdown) {
            // The remaining time is one shared setting, written by HomeLayout::read, and not a
            // value of this list.
            countdown->calculateTimeInSecond(GlobalVariables::shared().ShopSetting.specialOfferTime);
            countdown->setHidden(false);
        }
        if (showAll) showAll->setHidden(true);
        // Leaves before customUrl is set, as the show-all button is hidden here.
        return;
    }
    if (title) {
        // Undoes the special-offer colours, which a reused cell may still carry; the countdown and
        // show-all button below are switched back for the same reason.
        title->setBackgroundColor(kit::UIColor::clear());
        title->setTextColor(palette(my::black));
    }
    if (countdown) countdown->setHidden(true);
    if (showAll) showAll->setHidden(false);
    cell.customUrl = moreAddress(list);
}

// The home page's banners follow the layout mode: margins and corners in the normal one, a greyed,
// untouchable row for a disabled category in full screen.
void ExploreViewController::frameBanner(BannerTableCell& cell, kit::UIImageView& image,
                                        const BannerModel& banner) const {
    UIViewExt::showActivityIndicatory(cell.sharedAs<kit::UIView>());
    auto label = cell.lbl_disable.lock();
    auto overlay = label ? label->superview() : nullptr;
    // Hidden first, so that a reused cell does not keep the notice of another banner.
    if (overlay) overlay->setHidden(true);
    // Normal mode gives margins of 4 above and below and 8 at the sides; full screen sets all four
    // to 0, so the image fills the row.
    const bool normal = layout.homescreenType == HomeScreenTypeEnum::Normal;
    for (const auto& margin : {cell.top.lock(), cell.bottom.lock()})
        if (margin) margin->setConstant(normal ? 4 : 0);
    for (const auto& margin : {cell.left.lock(), cell.right.lock()})
        if (margin) margin->setConstant(normal ? 8 : 0);
    if (normal) {
        image.setContentMode(kit::UIViewContentMode::scaleAspectFill);
        if (auto container = image.superview()) UIViewExt::roundCorners(*container, 10);
    }
    // A banner is disabled only in full-screen mode, when it links to a single category that is
    // switched off.
    const bool disabled =
        !normal && banner.category && banner.link_type == "single_category" && !banner.category->is_enabled;
    // Written for enabled banners too, which restores touch and opacity on a reused cell.
    cell.setUserInteractionEnabled(!disabled);
    image.setAlpha(disabled ? 0.3 : 1.0);
    // Beyond this point the banner is disabled, so its category is known to be non-null.
    if (!disabled) return;
    if (overlay) overlay->setHidden(false);
    if (label)
        label->setText(banner.category->disabled_message.empty() ? kit::localized(kDisabled)
                                                                 : banner.category->disabled_message);
}

}  // namespace app
