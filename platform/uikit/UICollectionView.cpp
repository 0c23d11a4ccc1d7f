/*
 * Runs the public side of a collection view: registering and dequeuing cells and supplementary
 * views, swapping the layout, answering questions about items, keeping the selection and
 * simulating taps. Reuse pools make the views, visible_ maps index paths to the cells on screen,
 * and selected_ holds the chosen paths whether or not they have a cell. Changes to the layout or
 * delegate invalidate the layout, while a new data source marks the loaded data as out of date.
 */
#include "uikit/UICollectionView.h"

#include <stdexcept>

#include "foundation/Console.h"
#include "uikit/DescribeText.h"
#include "uikit/UIStoryboard.h"

namespace kit {

namespace {

// Under strict lookups this throws and the caller ends here; otherwise it prints and returns, so
// callers still need a view to hand back.
void unregistered(const std::string& what, const std::string& identifier) {
    std::string line =
        "kit: nothing registered makes " + what + " for the reuse identifier " + describeText(identifier);
    if (UIStoryboard::strictLookups()) throw std::logic_error(line);
    Console::print(line);
}

}  // namespace

// A null layout is replaced by a flow layout, and setCollectionViewLayout ignores null, so layout_
// can be used without a check.
UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(layout ? std::move(layout) : make<UICollectionViewFlowLayout>()) {}

UICollectionView::UICollectionView(const Coder& coder)
    : UIScrollView(coder), layout_(make<UICollectionViewFlowLayout>()) {}

void UICollectionView::postInit() {
    UIScrollView::postInit();
    // Attaching waits until here because it needs a shared pointer to this view, which can't be
    // had during construction.
    attach(layout_);
}

std::shared_ptr<UICollectionView> UICollectionView::self() {
    return sharedAs<UICollectionView>();
}

void UICollectionView::attach(const std::shared_ptr<UICollectionViewLayout>& layout) {
    layout->collectionView_ = self();
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool) {
    if (!layout || layout == layout_) return;
    // The old layout may live on elsewhere, so its link back to this view is cleared before it is
    // let go.
    layout_->collectionView_.reset();
    layout_ = std::move(layout);
    attach(layout_);
    layoutDidInvalidate();
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Nothing is asked of the new source here; the flag and the layout request leave that for
    // later.
    loaded_ = false;
    setNeedsLayout();
}

std::shared_ptr<UICollectionViewDelegate> UICollectionView::delegate() const {
    // The base class holds the one delegate pointer. The cast gives null when none is set or when
    // it is only a scroll-view delegate.
    return std::dynamic_pointer_cast<UICollectionViewDelegate>(UIScrollView::delegate());
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate.lock()));
    layoutDidInvalidate();
}

void UICollectionView::registerNib(CellFactory factory, const std::string& identifier) {
    cellPool_.registerFactory(identifier, std::move(factory));
}

void UICollectionView::registerNib(const std::shared_ptr<UINib>& nib, const std::string& identifier) {
    // A null nib is handed on as an empty factory, so the lambda below never holds a null one.
    if (!nib) return registerNib(CellFactory{}, identifier);
    // The lambda shares ownership of the nib, keeping it loaded for as long as the factory exists.
    registerNib([nib] { return nib->firstInstance<UICollectionViewCell>(); }, identifier);
}

void UICollectionView::registerSupplementaryNib(ViewFactory factory, std::string_view kind,
                                                const std::string& identifier) {
    // The first registration for a kind creates its pool.
    supplementaryPools_[std::string(kind)].registerFactory(identifier, std::move(factory));
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& identifier,
                                                                            const IndexPath&) {
    std::shared_ptr<UICollectionViewCell> cell;
    // An unknown identifier and a pool that returns null both end in the report below and a blank
    // cell, so the caller gets a cell unless strict lookups throw.
    if (cellPool_.isRegistered(identifier)) cell = cellPool_.dequeue(identifier);
    if (cell) return cell;
    unregistered("a cell", identifier);
    return make<UICollectionViewCell>(CGRect::zero());
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(
    std::string_view kind, const std::string& identifier, const IndexPath&) {
    std::shared_ptr<UICollectionReusableView> view;
    // Using find instead of indexing keeps a lookup of an unknown kind from adding an empty pool.
    auto pool = supplementaryPools_.find(kind);
    if (pool != supplementaryPools_.end() && pool->second.isRegistered(identifier)) {
        view = pool->second.dequeue(identifier);
    }
    if (view) return view;
    unregistered("a " + std::string(kind) + " view", identifier);
    return make<UICollectionReusableView>(CGRect::zero());
}

int UICollectionView::numberOfItems(int section) const {
    // A section out of range counts as empty, which also makes isValid reject its items. With
    // counts {3, 0}, item 2 of section 0 is valid, but item 3 and anything in section 1 or 2 are
    // not.
    if (section < 0 || section >= numberOfSections()) return 0;
    return items_[static_cast<std::size_t>(section)];
}

bool UICollectionView::isValid(const IndexPath& indexPath) const {
    return indexPath.item() >= 0 && indexPath.item() < numberOfItems(indexPath.section);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(const IndexPath& indexPath) const {
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

// Walks visible_ just as indexPathsForVisibleItems does, so the two results match position by
// position while the visible cells stay the same.
UICollectionView::Cells UICollectionView::visibleCells() const {
    Cells cells;
    for (const auto& [indexPath, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : visible_) paths.push_back(indexPath);
    return paths;
}

std::optional<IndexPath> UICollectionView::indexPathForCell(
    const std::shared_ptr<UICollectionViewCell>& cell) const {
    // Cells are compared by identity, so a cell that is no longer shown gives none.
    for (const auto& [indexPath, shown] : visible_) {
        if (shown == cell) return indexPath;
    }
    return std::nullopt;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryView(
    std::string_view kind, const IndexPath& indexPath) const {
    auto it = visibleSupplementary_.find({std::string(kind), indexPath});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItem(
    const IndexPath& indexPath) const {
    return layout_->layoutAttributesForItem(indexPath);
}

std::vector<IndexPath> UICollectionView::indexPathsForSelectedItems() const {
    return {selected_.begin(), selected_.end()};
}

void UICollectionView::selectItem(std::optional<IndexPath> indexPath, bool) {
    // An invalid path leaves the selection untouched, whereas none goes on to clear it.
    if (indexPath && !isValid(*indexPath)) return;
    if (!indexPath || !allowsMultipleSelection_) {
        // The loop runs over a copy because deselectItem erases from selected_. With none, each
        // chosen path differs and is dropped; selecting B while A and B are chosen drops only A.
        for (const auto& chosen : std::set<IndexPath>(selected_)) {
            if (chosen != indexPath) deselectItem(chosen, false);
        }
    }
    if (!indexPath) return;
    selected_.insert(*indexPath);
    // An item without a cell is still recorded as selected; there is just no cell to mark.
    if (auto cell = cellForItem(*indexPath)) cell->setSelected(true);
}

void UICollectionView::deselectItem(const IndexPath& indexPath, bool) {
    // A path that was not selected ends here, so its cell is not touched.
    if (!selected_.erase(indexPath)) return;
    if (auto cell = cellForItem(indexPath)) cell->setSelected(false);
}

void UICollectionView::setBackgroundView(std::shared_ptr<UIView> view) {
    // Setting the same view again must not take it out and put it back.
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_) return;
    // The view takes the bounds as they are now and goes in at index 0, behind the other subviews.
    backgroundView_->setFrame(bounds());
    insertSubview(backgroundView_, 0);
}

// Returns the reason for a refusal, or none once the tap went through. The item has to exist and
// be on screen before its cell can be asked whether it takes touches.
std::optional<std::string> UICollectionView::simulateTapItem(const IndexPath& indexPath) {
    if (!isValid(indexPath)) return "no such item";
    auto cell = cellForItem(indexPath);
    if (!cell) return "item not on screen";
    if (auto refusal = cell->touchRefusal()) return refusal;
    if (!allowsSelection_) return "selection disabled";
    // Holding a shared pointer keeps this view alive even if the delegate lets go of it during the
    // call.
    auto me = self();
    // Switching the highlight on and off takes the cell through both changes of a touch before it
    // is selected.
    cell->setHighlighted(true);
    cell->setHighlighted(false);
    selectItem(indexPath, false);
    lastTapHeard_ = false;
    if (auto listener = delegate()) {
        // The flag is cleared before the call; if it is set afterwards, the tap counts as unheard.
        // Without a delegate lastTapHeard_ stays false.
        listener->selectionUnheard_ = false;
        listener->didSelectItem(me, indexPath);
        lastTapHeard_ = !listener->selectionUnheard_;
    }
    return std::nullopt;
}

std::string UICollectionView::describeContent() const {
    std::string line = UIScrollView::describeContent();
    int items = 0;
    // Sums over all sections, so counts of 3 and 4 print items=7, on screen or not.
    for (int count : items_) items += count;
    appendPart(line, "items=" + std::to_string(items));
    return line;
}

}  // namespace kit
