/*
 * Builds and registers the table, then turns one row's model into a filled cell per call. Each
 * filling method dequeues a cell by identifier, casts it to its concrete type and returns it
 * unfilled while the model is missing, so a row can be shown before its data arrives and be filled
 * by a later reload. The identifiers come from registerPrototypes and adoptTable, so both run
 * before the first row is bound. Products and posts share bindStrip and differ only in the
 * arguments they pass, while look_ supplies the choices that vary by screen.
 */
#include "home/RowBinder.h"

#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "home/SliderTableCell.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "ui/UIButtonExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINib.h"
#include "uikit/UIViewController.h"

// The rows without images: sliders, buttons, strips and the lottery board, and the table they sit in.
namespace app {

namespace {

using UIColorExt::my;

kit::UIColor palette(my role) {
    return UIColorExt::color(role, "FF");
}

// A strip is filled once it has its list, and only while its tag is 0 (nothing sets another).
template <class Cell, class List>
std::shared_ptr<kit::UITableViewCell> bindStrip(kit::UIViewController& owner, kit::UITableView& table,
                                                const kit::IndexPath& indexPath, const char* identifier,
                                                const std::shared_ptr<List>& list,
                                                std::shared_ptr<ProductCategoriesModel> category,
                                                const std::function<void(Cell&)>& header,
                                                RowBinder::StripEnd end) {
    // The uncast pointer is kept because the cast gives null for another cell type; returning the
    // uncast one still hands the table the cell it dequeued.
    auto generic = table.dequeueReusableCell(identifier, indexPath);
    auto cell = std::dynamic_pointer_cast<Cell>(generic);
    if (!list || !cell) return generic;
    // A list without items has not been filled yet, so the cell gets a spinner. That spinner is
    // also the sign, read further down, that this cell was waiting.
    if (!list->items) {
        UIViewExt::showActivityIndicatory(cell);
        return cell;
    }
    if (cell->tag() != 0) return cell;
    cell->setData(owner.sharedAs<kit::UIViewController>(), list->title, list->items, std::move(category));
    // Runs after setData, so what the screen's header sets on the cell is not overwritten by it.
    if (header) header(*cell);
    cell->collectionViewBackground = kit::UIColor::white();
    auto strip = cell->collectionView.lock();
    if (strip) strip->reloadData();
    // Only a cell that still carries its spinner gets here, which makes this a one-time step per
    // wait. Binding a filled strip again finds no spinner and leaves the scroll offset alone. The
    // offset is set after reloadData, when the strip has been told about its new items.
    if (UIViewExt::hasActivityIndicatory(cell)) {
        UIViewExt::deleteActivityIndicatory(cell);
        if (strip && end == RowBinder::StripEnd::scrollToEnd) strip->setContentOffset({10000, 0});
    }
    return cell;
}

}  // namespace

// The cell has no reuse identifier and does not come from the table's registered ones, so each
// call makes a new one.
std::shared_ptr<kit::UITableViewCell> RowBinder::plainCell() {
    return kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
}

// The first match wins and everything unknown, including an empty type, ends at the list icon. For
// example, "post" gives ic_view_carousel with PostIcon::carousel, but with PostIcon::list it falls
// through to ic_format_list_bulleted. The results are string literals, so callers may keep the
// pointer.
const char* RowBinder::iconFor(const std::string& linkType, PostIcon postIcon) {
    if (linkType == "instagram" || linkType == "telegram") return "ic_arrow_right";
    if (linkType == "product" || (linkType == "post" && postIcon == PostIcon::carousel))
        return "ic_view_carousel";
    if (linkType == "search") return "ic_search";
    return "ic_format_list_bulleted";
}

// The table has no source, delegate or registered cells yet; registerPrototypes and adoptTable add
// those. The flexible width and height let it follow its superview when that is resized.
std::shared_ptr<kit::UITableView> RowBinder::makeTable(const kit::CGRect& frame) {
    auto table = kit::make<kit::UITableView>(kit::Coder{});
    table->setFrame(frame);
    table->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                               kit::UIViewAutoresizing::flexibleHeight);
    table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::none);
    table->setAccessibilityIdentifier(std::string("tableView"));
    return table;
}

// Passes the makePrototype functions themselves, not their results, so the table can build cells
// when it needs them. The grid and banner identifiers serve the grid and banner methods of this
// class.
void RowBinder::registerPrototypes(kit::UITableView& table) {
    table.registerNib(SliderTableCell::makePrototype, SliderTableCell::kIdentifier);
    table.registerNib(ButtonTableCell::makePrototype, ButtonTableCell::kIdentifier);
    table.registerNib(GridTableCell::makePrototype, GridTableCell::kIdentifier);
    table.registerNib(BannerTableCell::makePrototype, BannerTableCell::kIdentifier);
}

// The source and delegate are handed over as weak pointers, so the caller must keep both alive for
// as long as the table is to show rows.
void RowBinder::adoptTable(kit::UITableView& table, const std::shared_ptr<kit::UITableViewDataSource>& source,
                           const std::shared_ptr<kit::UITableViewDelegate>& delegate,
                           std::span<const char* const> nibs) {
    table.setSectionFooterHeight(0);
    table.setTableFooterView(nullptr);
    table.setDataSource(std::weak_ptr<kit::UITableViewDataSource>(source));
    table.setDelegate(std::weak_ptr<kit::UITableViewDelegate>(delegate));
    table.setBackgroundColor(palette(my::white));
    // One name serves as both nib name and reuse identifier, so the names given here must match
    // the literals that products, posts and lottery dequeue by.
    for (const char* nib : nibs) table.registerNib(kit::make<kit::UINib>(nib), nib);
}

std::shared_ptr<kit::UITableViewCell> RowBinder::slider(kit::UIViewController& owner,
                                                        const std::shared_ptr<kit::UITableView>& table,
                                                        int row, const std::string& key,
                                                        const HomeBanners* banners) const {
    auto cell =
        std::dynamic_pointer_cast<SliderTableCell>(table->dequeueReusableCell(SliderTableCell::kIdentifier));
    // Null banners leave the cell as it was dequeued; a cell of another type comes back as null.
    if (!banners || !cell) return cell;
    if (look_.sliderTag == SliderTag::rowIndex) cell->setTag(row);
    cell->showSlides(*banners, key, owner.navigationController());
    return cell;
}

std::shared_ptr<kit::UITableViewCell> RowBinder::button(const std::shared_ptr<kit::UITableView>& table,
                                                        const std::shared_ptr<GridButton>& model,
                                                        const ButtonAction& action) const {
    auto cell =
        std::dynamic_pointer_cast<ButtonTableCell>(table->dequeueReusableCell(ButtonTableCell::kIdentifier));
    // The button is held weakly by its cell, so it is locked once here and kept for the whole
    // fill.
    auto button = cell ? cell->btn.lock() : nullptr;
    if (!model || !button) return cell;
    const auto& look = look_.button;
    cell->setBackgroundColor(kit::UIColor::white());
    button->setTitle(model->text, kit::UIControlState::normal);
    button->setBackgroundColor(palette(look.background));
    UIViewExt::roundCorners(*button, look.radius, palette(my::white));
    button->setTitleColor(palette(look.foreground), kit::UIControlState::normal);
    button->setTintColor(palette(look.foreground));
    button->setImage(kit::UIImage::named(iconFor(model->link_type, look.postIcon)),
                     kit::UIControlState::normal);
    UIButtonExt::RightImageButton(*button);
    // Runs last, on the fully styled button, so the screen's changes win. It runs on every bind,
    // and a reused cell brings the same button back, so the action must bear being repeated on one
    // button.
    if (action) action(button);
    return cell;
}

std::shared_ptr<kit::UITableViewCell> RowBinder::products(kit::UIViewController& owner,
                                                          const std::shared_ptr<kit::UITableView>& table,
                                                          const kit::IndexPath& indexPath,
                                                          const std::shared_ptr<GridProductList>& list,
                                                          const StripHeader& header) const {
    std::function<void(CollectionViewInTableViewCell&)> styled;
    // The wrapper captures header and list by reference, which holds because bindStrip calls it
    // before returning and does not store it. Without a header or a list it stays empty and
    // bindStrip skips it.
    if (header && list)
        styled = [&header, &list](CollectionViewInTableViewCell& cell) { header(cell, *list); };
    return bindStrip<CollectionViewInTableViewCell>(owner, *table, indexPath, "CollectionViewInTableViewCell",
                                                    list, list ? list->category : nullptr, styled,
                                                    look_.productStripEnd);
}

std::shared_ptr<kit::UITableViewCell> RowBinder::posts(kit::UIViewController& owner,
                                                       const std::shared_ptr<kit::UITableView>& table,
                                                       const kit::IndexPath& indexPath,
                                                       const std::shared_ptr<GridPostList>& list) const {
    // Posts have no category and no header step, and StripEnd::keep means the strip is not
    // scrolled once its list arrives.
    return bindStrip<BlogPostCollectionInTableViewCell>(
        owner, *table, indexPath, "BlogPostCollectionInTableViewCell", list, nullptr, {}, StripEnd::keep);
}

std::shared_ptr<kit::UITableViewCell> RowBinder::lottery(kit::UIViewController& owner,
                                                         const std::shared_ptr<kit::UITableView>& table,
                                                         const kit::IndexPath& indexPath,
                                                         const std::shared_ptr<LotteryModel>& lottery) const {
    // The estimate belongs to the whole table, so binding this row changes it for the other rows
    // too.
    if (look_.lotteryEstimate) table->setEstimatedRowHeight(*look_.lotteryEstimate);
    auto generic = table->dequeueReusableCell("LotteryHomePageLeaderBoardTableViewCell", indexPath);
    auto cell = std::dynamic_pointer_cast<LotteryHomePageLeaderBoardTableViewCell>(generic);
    if (!lottery || !cell) return generic;
    // BindInfo takes no arguments, so the navigation controller and the model are put on the cell
    // before it is called.
    cell->navigationController = owner.navigationController();
    cell->lottery = lottery;
    cell->BindInfo();
    if (look_.lotteryEstimate) cell->layoutIfNeeded();
    return cell;
}

}  // namespace app
