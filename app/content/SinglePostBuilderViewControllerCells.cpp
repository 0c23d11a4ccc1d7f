/*
 * Builds the cell for a table row. cellForRow looks up the row's kind and key in elements, then
 * lets the shared binder or a local row method fill a cell from the typed model. Lookups that fail
 * end in a plain or unfilled cell rather than a null one. Button taps are wired here to
 * followButton through weak references.
 */
#include "content/SinglePostBuilderViewController.h"
#include "content/TextViewContentTableViewCell.h"
#include "content/VideoTableViewCell.h"
#include "home/BannerTableCell.h"
#include "ui/UIButtonExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UIButton.h"

// The page-builder rows: the row binder fills the kinds the home page has too; videos and texts are the
// post's own.
namespace app {

namespace {

constexpr kit::CGFloat kEstimatedHeight = 200;

// A post's banner fills its rounded frame on a white row.
void frameBanner(BannerTableCell& cell, kit::UIImageView& image, const BannerModel&) {
    cell.setBackgroundColor(kit::UIColor::white());
    // The image view may have no parent, hence the test; the parent is rounded, not the picture.
    if (auto frame = image.superview()) UIViewExt::roundCorners(*frame, 10);
    image.setContentMode(kit::UIViewContentMode::scaleToFill);
}

}  // namespace

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const auto kind = elements.kindAt(row);
    // An empty kind means the row has no element, and leaving here also protects the unchecked
    // dereference of the key below.
    if (!kind) return RowBinder::plainCell();
    const auto key = *elements.keyAt(row);
    std::shared_ptr<kit::UITableViewCell> cell;
    switch (*kind) {
        case BuilderRowKind::slider:
            cell = binder_.slider(*this, table, row, key, elements.get<HomeBanners>(key));
            break;
        case BuilderRowKind::button:
            cell = buttonRow(table, key);
            break;
        // These three kinds hold the same model type, so one binder call serves them.
        case BuilderRowKind::bestseller:
        case BuilderRowKind::special_category:
        case BuilderRowKind::recent:
            cell = binder_.products(*this, table, indexPath, elements.modelFor<GridProductList>(key), {});
            break;
        case BuilderRowKind::post_recent:
            cell = binder_.posts(*this, table, indexPath, elements.modelFor<GridPostList>(key));
            break;
        case BuilderRowKind::lottery:
            cell = binder_.lottery(*this, table, indexPath, elements.modelFor<LotteryModel>(key));
            break;
        case BuilderRowKind::video:
            cell = videoRow(table, indexPath, key);
            break;
        case BuilderRowKind::text:
            cell = textRow(table, indexPath, key);
            break;
        case BuilderRowKind::grid:
            cell = binder_.grid(*this, table, row, elements.get<HomeBanners>(key));
            break;
        case BuilderRowKind::banner:
            cell = binder_.banner(*this, table, row, elements.modelFor<BannerModel>(key), frameBanner);
            break;
    }
    // Catches a row method that returned null, and a kind without a case, since the switch has no
    // default.
    return cell ? cell : RowBinder::plainCell();
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::buttonRow(
    const std::shared_ptr<kit::UITableView>& table, const std::string& key) {
    auto model = elements.modelFor<GridButton>(key);
    // The button keeps the tap handler, so a strong reference would let a cell of this
    // controller's own table keep the controller alive.
    std::weak_ptr<SinglePostBuilderViewController> weakSelf = sharedAs<SinglePostBuilderViewController>();
    return binder_.button(table, model, [weakSelf, model](const std::shared_ptr<kit::UIButton>& button) {
        // A handler stored in the button and owning that button would form a cycle, so neither
        // would be freed.
        std::weak_ptr<kit::UIButton> weakButton = button;
        UIButtonExt::actionHandleWithControlEvents(*button, kit::UIControlEvents::touchUpInside,
                                                   [weakSelf, weakButton, model] {
                                                       auto self = weakSelf.lock();
                                                       // The button may be gone by now; followButton
                                                       // accepts null and just skips the icon.
                                                       if (self)
                                                           self->followButton(*model, weakButton.lock());
                                                   });
    });
}

std::shared_ptr<kit::UITableViewCell> SinglePostBuilderViewController::videoRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath, const std::string& key) {
    table->setEstimatedRowHeight(kEstimatedHeight);
    auto video = elements.modelFor<VideoModel>(key);
    auto generic = table->dequeueReusableCell(VideoTableViewCell::kIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<VideoTableViewCell>(generic);
    // The dequeued cell is handed back unfilled when the model is missing or the cell has another
    // class, so the table still gets a cell.
    if (!video || !cell) return generic;
    cell->bind(video, navigationController());
    // Lays the cell out now, with the video bound, instead of waiting for the next layout pass.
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

}  // namespace app
