/*
 * Fills the home table's image cells: gridRow shows up to three banners side by side, bannerRow a
 * single framed one. Both look up the row's model in the layout by key and return the dequeued
 * cell early when the model or an outlet is missing. The images load asynchronously, and a shared
 * completion then resizes the cell and has the table measure its rows again. Each image is also
 * marked with its row and slot, the pair that GoToLink works with when an image is tapped.
 */
#include "foundation/Localize.h"
#include "home/BannerTableCell.h"
#include "home/ExploreViewController.h"
#include "home/GridTableCell.h"
#include "services/ImageLoader.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"

// The image rows of the home page: grids and single banners.
namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kDisabled = "غیرفعال است.";
constexpr int kFirstTag = 30;
constexpr int kSecondTag = 50;
constexpr int kThirdTag = 70;

kit::UIColor palette(my role) {
    return UIColorExt::color(role, "FF");
}

void styleGridImage(kit::UIImageView& image) {
    image.setContentMode(kit::UIViewContentMode::scaleAspectFill);
    UIViewExt::roundCorners(image, 10, palette(my::whitedark));
    image.setClipsToBounds(true);
    image.setUserInteractionEnabled(true);
}

// Sets the image and has the table measure its rows again, then drops the cell's spinner.
template <class Cell>
kit::ImageCompletion resizingCompletion(const std::shared_ptr<Cell>& cell,
                                        const std::weak_ptr<kit::UITableView>& table) {
    // Cell and table are both held weakly, so a slow download does not keep a discarded cell or a
    // closed page alive.
    std::weak_ptr<Cell> weakCell = cell;
    return [weakCell, table](std::shared_ptr<kit::UIImage> image, const std::optional<std::string>&,
                             kit::ImageCacheType, const std::optional<std::string>&) {
        auto shown = weakCell.lock();
        if (!image || !shown) return;
        shown->setCustomImage(image);
        if (auto rows = table.lock()) {
            // An empty update block makes the table ask for row heights again without reloading
            // cells. It has to follow setCustomImage, which changes the constraint the height
            // depends on.
            rows->beginUpdates();
            rows->endUpdates();
        }
        UIViewExt::deleteActivityIndicatory(shown);
    };
}

}  // namespace

std::shared_ptr<kit::UITableViewCell> ExploreViewController::gridRow(
    const std::shared_ptr<kit::UITableView>& table, int row, const std::string& key) {
    const auto* value = layout.valueFor(key);
    // Null both for an unknown key and for a key whose value is of another kind.
    const auto* banners = value ? std::get_if<HomeBanners>(value) : nullptr;
    auto cell =
        std::dynamic_pointer_cast<GridTableCell>(table->dequeueReusableCell(GridTableCell::kIdentifier));
    if (!cell || !banners) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    // The index 0 used below relies on this check.
    if (banners->empty()) return cell;
    auto first = cell->img_first.lock();
    auto second = cell->img_second.lock();
    auto third = cell->img_third.lock();
    if (!first || !second || !third) return cell;
    // Only the first image gets the resizing completion, because setCustomImage works on img_first
    // alone and that image sets the row's proportions.
    kit::ImageLoader::shared().setImage(first, (*banners)[0]->image, nullptr,
                                        resizingCompletion(cell, tableView));
    for (const auto& image : {first, second, third}) styleGridImage(*image);
    markImage(first, row, 0, kFirstTag);
    // A reused cell may still show images of a longer list, so both are hidden first and shown
    // again by count: two banners bring back the second only.
    second->setHidden(true);
    third->setHidden(true);
    if (banners->size() >= 2) {
        kit::ImageLoader::shared().setImage(second, (*banners)[1]->image);
        second->setHidden(false);
        markImage(second, row, 1, kSecondTag);
    }
    if (banners->size() >= 3) {
        third->setHidden(false);
        markImage(third, row, 2, kThirdTag);
        kit::ImageLoader::shared().setImage(third, (*banners)[2]->image);
    }
    return cell;
}

std::shared_ptr<kit::UITableViewCell> ExploreViewController::bannerRow(
    const std::shared_ptr<kit::UITableView>& table, int row, const std::string& key) {
    auto banner = layout.modelFor<BannerModel>(key);
    auto cell =
        std::dynamic_pointer_cast<BannerTableCell>(table->dequeueReusableCell(BannerTableCell::kIdentifier));
    auto image = cell ? cell->img_banner.lock() : nullptr;
    if (!banner || !image) return cell;
    UIViewExt::showActivityIndicatory(cell);
    auto label = cell->lbl_disable.lock();
    // The notice is the label's superview. It is hidden on every fill, since a reused cell may
    // have shown it for another banner.
    auto overlay = label ? label->superview() : nullptr;
    if (overlay) overlay->setHidden(true);
    const bool normal = layout.homescreenType == HomeScreenTypeEnum::Normal;
    for (const auto& margin : {cell->top.lock(), cell->bottom.lock()})
        if (margin) margin->setConstant(normal ? 4 : 0);
    for (const auto& margin : {cell->left.lock(), cell->right.lock()})
        if (margin) margin->setConstant(normal ? 8 : 0);
    if (normal) {
        image->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        if (auto container = image->superview()) UIViewExt::roundCorners(*container, 10);
    }
    // Needs all four conditions: full-screen mode, a category, a link of type "single_category"
    // and that category switched off. In normal mode a banner is never greyed.
    const bool disabled = !normal && banner->category && banner->link_type == "single_category" &&
                          !banner->category->is_enabled;
    // Touch and alpha are written in both cases, so a cell reused after a disabled banner becomes
    // active and opaque again.
    cell->setUserInteractionEnabled(!disabled);
    image->setAlpha(disabled ? 0.3 : 1.0);
    if (disabled) {
        if (overlay) overlay->setHidden(false);
        // The category's own message wins; an empty one falls back to the localized default.
        if (label)
            label->setText(banner->category->disabled_message.empty() ? kit::localized(kDisabled)
                                                                      : banner->category->disabled_message);
    }
    kit::ImageLoader::shared().setImage(image, banner->image, nullptr, resizingCompletion(cell, tableView));
    image->setClipsToBounds(true);
    image->setUserInteractionEnabled(true);
    // Slot -1 means the row holds one banner and not a list, which is how GoToLink tells the two
    // apart.
    markImage(image, row, -1, 0);
    return cell;
}

}  // namespace app
