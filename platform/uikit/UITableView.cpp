/*
 * Covers the table's registration, row lookup, scrolling, selection, extra views and simulated
 * touches. Two stores feed most of it: sections_ holds the counts and positions from the last
 * load, and visible_ maps an index path to the cell on screen. A row can therefore be valid and
 * have a rectangle while it has no cell. Changing the data source or delegate clears loaded_ and
 * asks for a layout pass, so the old counts and cells can still be read until that pass.
 */
#include "uikit/UITableView.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/Console.h"
#include "uikit/DescribeText.h"
#include "uikit/UIStoryboard.h"

namespace kit {

UITableView::UITableView() : UITableView(CGRect::zero()) {}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {}

UITableView::UITableView(const Coder& coder, UITableViewStyle style) : UIScrollView(coder), style_(style) {}

std::shared_ptr<UITableView> UITableView::self() {
    return sharedAs<UITableView>();
}

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    loaded_ = false;
    setNeedsLayout();
}

std::shared_ptr<UITableViewDelegate> UITableView::delegate() const {
    // Gives null when the scroll view's delegate was set through the base class and is not a table
    // delegate.
    return std::dynamic_pointer_cast<UITableViewDelegate>(UIScrollView::delegate());
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate.lock()));
    // The delegate supplies heights, so a new one makes the loaded ones stale.
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::registerNib(CellFactory factory, const std::string& identifier) {
    pool_.registerFactory(identifier, std::move(factory));
}

void UITableView::registerNib(const std::shared_ptr<UINib>& nib, const std::string& identifier) {
    // A null nib passes on an empty factory, as the lambda below would dereference it.
    if (!nib) return registerNib(CellFactory{}, identifier);
    // The lambda shares ownership of the nib, which lives as long as the factory does.
    registerNib([nib] { return nib->firstInstance<UITableViewCell>(); }, identifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier) {
    return pool_.dequeue(identifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier,
                                                                  const IndexPath&) {
    std::shared_ptr<UITableViewCell> cell;
    // A registered factory that yields no cell falls through to the same error as an unknown
    // identifier.
    if (pool_.isRegistered(identifier)) cell = pool_.dequeue(identifier);
    if (cell) return cell;
    std::string what =
        "kit: nothing registered makes a cell for the reuse identifier " + describeText(identifier);
    if (UIStoryboard::strictLookups()) throw std::logic_error(what);
    Console::print(what);
    return make<UITableViewCell>(UITableViewCellStyle::default_, std::nullopt);
}

int UITableView::numberOfRows(int section) const {
    // Answers 0 for a section out of range, which lets isValid reject a bad section and a bad row
    // with one comparison.
    if (section < 0 || section >= numberOfSections()) return 0;
    return sections_[static_cast<std::size_t>(section)].rows;
}

bool UITableView::isValid(const IndexPath& indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(const IndexPath& indexPath) const {
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

UITableView::Cells UITableView::visibleCells() const {
    Cells cells;
    // The map is sorted by index path, and that alone gives the row order.
    for (const auto& [indexPath, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : visible_) paths.push_back(indexPath);
    return paths;
}

std::optional<IndexPath> UITableView::indexPathForCell(const std::shared_ptr<UITableViewCell>& cell) const {
    // Compares pointers, so a null cell or one back in the pool matches no row on screen.
    for (const auto& [indexPath, shown] : visible_) {
        if (shown == cell) return indexPath;
    }
    return std::nullopt;
}

CGRect UITableView::rectForRow(const IndexPath& indexPath) const {
    if (!isValid(indexPath)) return CGRect::zero();
    const auto& section = sections_[static_cast<std::size_t>(indexPath.section)];
    auto row = static_cast<std::size_t>(indexPath.row);
    // Positions come from the last computation, while the width is read from the bounds now.
    return {0, section.rowY[row], bounds().width(), section.rowHeights[row]};
}

CGRect UITableView::rectForHeader(int section) const {
    if (section < 0 || section >= numberOfSections()) return CGRect::zero();
    const auto& s = sections_[static_cast<std::size_t>(section)];
    return {0, s.headerY, bounds().width(), s.headerHeight};
}

CGRect UITableView::rectForFooter(int section) const {
    if (section < 0 || section >= numberOfSections()) return CGRect::zero();
    const auto& s = sections_[static_cast<std::size_t>(section)];
    return {0, s.footerY, bounds().width(), s.footerHeight};
}

// Tries the rows one by one from the top, so the cost grows with the row count. A point on a
// header, a footer or empty space gives none.
std::optional<IndexPath> UITableView::indexPathForRow(const CGPoint& point) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        for (int r = 0; r < numberOfRows(s); ++r) {
            if (rectForRow({s, r}).contains(point)) return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

std::shared_ptr<UIView> UITableView::headerView(int section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    const auto& view = sections_[static_cast<std::size_t>(section)].header;
    // A section can hold a view that is not in the table at the moment; that counts as not shown.
    return view && view->superview().get() == this ? view : nullptr;
}

std::shared_ptr<UIView> UITableView::footerView(int section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    const auto& view = sections_[static_cast<std::size_t>(section)].footer;
    return view && view->superview().get() == this ? view : nullptr;
}

void UITableView::scrollToRow(const IndexPath& indexPath, UITableViewScrollPosition position, bool animated) {
    if (!isValid(indexPath)) return;
    CGRect row = rectForRow(indexPath);
    if (position == UITableViewScrollPosition::none) return scrollRectToVisible(row, animated);
    CGFloat height = bounds().height();
    CGFloat y = row.minY();
    // Puts the row's centre at the centre of the bounds: a row from 900 to 944 in a height of 600
    // gives 922 - 300 = 622.
    if (position == UITableViewScrollPosition::middle) y = row.midY() - height / 2;
    if (position == UITableViewScrollPosition::bottom) y = row.maxY() - height;
    // A row near either end cannot be brought further than the content reaches.
    CGFloat lowest = -contentInset().top;
    // The max keeps the upper limit from falling below the lower one, which std::clamp requires.
    // With no insets and a height of 600, content of 1000 gives the range 0 to 400, and content of
    // 300 gives 0 to 0.
    CGFloat highest = std::max(lowest, contentSize().height + contentInset().bottom - height);
    y = std::clamp(y, lowest, highest);
    setContentOffset({contentOffset().x, y}, animated);
}

void UITableView::selectRow(std::optional<IndexPath> indexPath, bool animated,
                            UITableViewScrollPosition position) {
    // A row that does not exist leaves the current selection as it is; only an absent path clears
    // it.
    if (indexPath && !isValid(*indexPath)) return;
    setSelectedCell(indexPath, animated);
    if (indexPath && position != UITableViewScrollPosition::none) scrollToRow(*indexPath, position, animated);
}

void UITableView::deselectRow(const IndexPath& indexPath, bool animated) {
    // Does nothing unless this very row is the selected one.
    if (selected_ == indexPath) setSelectedCell(std::nullopt, animated);
}

// Shared by selection in code and by taps; it never calls the delegate. A selected row off screen
// has no cell to update, so only the stored path changes.
void UITableView::setSelectedCell(const std::optional<IndexPath>& indexPath, bool animated) {
    if (selected_ && selected_ != indexPath) {
        if (auto cell = cellForRow(*selected_)) cell->setSelected(false, animated);
    }
    selected_ = indexPath;
    if (!indexPath) return;
    if (auto cell = cellForRow(*indexPath)) cell->setSelected(true, animated);
}

void UITableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    // visibleCells() returns a copy, so a change to the visible rows during the calls does not
    // disturb the loop.
    for (auto& cell : visibleCells()) cell->setEditing(editing, animated);
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_) return;
    backgroundView_->setFrame(bounds());
    // Index 0 puts it behind every other subview.
    insertSubview(backgroundView_, 0);
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (view == tableHeaderView_) return;
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) {
        if (backgroundView_) {
            // Inserting at 0 would put the header behind the background view.
            insertSubviewAbove(tableHeaderView_, backgroundView_);
        } else {
            insertSubview(tableHeaderView_, 0);
        }
    }
    // Before the first load there are no positions to correct. Afterwards the header's height
    // moves every section, and other rows may come into view.
    if (!loaded_) return;
    computePositions();
    updateVisibleRows();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (view == tableFooterView_) return;
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    // A new footer changes what lies below the last section, so a loaded table is positioned
    // again.
    if (!loaded_) return;
    computePositions();
    updateVisibleRows();
}

bool UITableView::showsFillerSeparators() const {
    return style_ == UITableViewStyle::plain && separatorStyle_ != UITableViewCellSeparatorStyle::none &&
           !tableFooterView_;
}

// The checks run from the row to its cell to the table's setting, and the first that fails names
// the reason. A refused tap changes neither the selection nor lastTapHeard_.
std::optional<std::string> UITableView::simulateTapRow(const IndexPath& indexPath) {
    if (!isValid(indexPath)) return "no such row";
    auto cell = cellForRow(indexPath);
    if (!cell) return "row not on screen";
    if (auto refusal = cell->touchRefusal()) return refusal;
    if (!allowsSelection_) return "selection disabled";
    // Keeps the table alive through the delegate call and is the argument passed to it.
    auto me = self();
    cell->setHighlighted(true, false);
    cell->setHighlighted(false, false);
    // Selected before the delegate is called, so indexPathForSelectedRow() already gives this row
    // inside didSelectRow.
    setSelectedCell(indexPath, false);
    lastTapHeard_ = false;
    if (auto listener = delegate()) {
        // Lowered before the call and read after it: a tap counts as heard unless the flag was
        // raised in between.
        listener->selectionUnheard_ = false;
        listener->didSelectRow(me, indexPath);
        lastTapHeard_ = !listener->selectionUnheard_;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewRowAction>> UITableView::simulateSwipeRow(const IndexPath& indexPath) {
    auto source = dataSource();
    auto me = self();
    if (!source || !cellForRow(indexPath) || !source->canEditRow(me, indexPath)) return {};
    if (auto listener = delegate()) {
        // An empty list from the delegate is an answer too and means no buttons; only an absent
        // one leads to the standard delete action.
        if (auto actions = listener->editActionsForRowAt(me, indexPath)) return *actions;
    }
    // The action may outlive the table, so it holds the table weakly and does nothing once it is
    // gone.
    std::weak_ptr<UITableView> weak = me;
    auto remove = [weak](const std::shared_ptr<UITableViewRowAction>&, const IndexPath& row) {
        auto table = weak.lock();
        if (!table) return;
        // The data source is looked up when the action runs, so one set after the swipe gets the
        // commit.
        if (auto owner = table->dataSource()) owner->commit(table, UITableViewCellEditingStyle::delete_, row);
    };
    return {make<UITableViewRowAction>(UITableViewRowActionStyle::destructive, "Delete", remove)};
}

std::string UITableView::describeContent() const {
    std::string line = UIScrollView::describeContent();
    int rows = 0;
    for (const auto& section : sections_) rows += section.rows;
    appendPart(line, "rows=" + std::to_string(rows));
    if (selected_) {
        // Section and row both count from 0, so the fifth row of the second section reads
        // "selected=1.4".
        appendPart(line,
                   "selected=" + std::to_string(selected_->section) + "." + std::to_string(selected_->row));
    }
    if (editing_) appendPart(line, "editing");
    return line;
}

}  // namespace kit
