// UITableView: counts, heights, row positions and the visible pass.
#include <algorithm>
#include <set>

#include "uikit/UITableView.h"
#include "uikit/UITableViewHeaderFooterView.h"

namespace kit {

namespace {

// Rounds of the visible pass in which measured heights may still move rows on or off screen.
constexpr int kMaxVisibleRounds = 8;
// Reloads asked for from inside a reload that run one after the other before the table stops obeying.
constexpr int kMaxChainedReloads = 4;

std::shared_ptr<UIView> titleView(const std::optional<std::string>& title, CGFloat width) {
    if (!title) return nullptr;
    auto view = make<UITableViewHeaderFooterView>();
    view->setFrame({0, 0, width, UITableView::defaultTitleHeight});
    view->textLabel()->setText(*title);
    return view;
}

}  // namespace

void UITableView::reloadData() {
    if (busy_) {
        reloadPending_ = true;
        return;
    }
    busy_ = true;
    auto shown = indexPathsForVisibleRows();
    for (const auto& indexPath : shown) recycle(indexPath);
    for (auto& section : sections_) {
        for (auto* view : {&section.header, &section.footer}) {
            if (*view && (*view)->superview().get() == this) (*view)->removeFromSuperview();
        }
    }
    selected_.reset();
    askCounts();
    for (int s = 0; s < numberOfSections(); ++s) {
        askSectionViews(s);
        askHeights(s);
    }
    computePositions();
    loaded_ = true;
    busy_ = false;
    updateVisibleRows();
}

void UITableView::reloadRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation) {
    // Until the first load there is nothing to refresh: that load asks for everything.
    if (!loaded_) return;
    if (busy_) {
        reloadPending_ = true;
        return;
    }
    busy_ = true;
    std::set<IndexPath> rows;
    for (const auto& indexPath : indexPaths) {
        if (isValid(indexPath)) rows.insert(indexPath);
    }
    for (const auto& indexPath : rows) {
        if (visible_.count(indexPath)) recycle(indexPath);
    }
    for (const auto& indexPath : rows) {
        sections_[static_cast<std::size_t>(indexPath.section)]
            .measured[static_cast<std::size_t>(indexPath.row)] = false;
        askRowHeight(indexPath);
    }
    computePositions();
    busy_ = false;
    updateVisibleRows();
}

void UITableView::beginUpdates() {
    ++updateDepth_;
}

void UITableView::endUpdates() {
    if (updateDepth_ > 0) --updateDepth_;
    if (updateDepth_ > 0 || !loaded_) return;
    if (busy_) {
        updatePending_ = true;
        return;
    }
    busy_ = true;
    for (int s = 0; s < numberOfSections(); ++s) askHeights(s);
    for (const auto& [indexPath, cell] : visible_) measure(indexPath, *cell);
    computePositions();
    busy_ = false;
    updateVisibleRows();
}

void UITableView::layoutSubviews() {
    if (!loaded_) {
        reloadData();
    } else {
        updateVisibleRows();
    }
}

void UITableView::boundsDidChange(const CGRect& oldBounds) {
    // Row positions do not depend on the width, but the content size does.
    if (bounds().width() != oldBounds.width()) positionsDirty_ = true;
    if (loaded_) updateVisibleRows();
}

void UITableView::askCounts() {
    auto source = dataSource();
    auto me = self();
    int count = source ? std::max(0, source->numberOfSections(me)) : 0;
    sections_.assign(static_cast<std::size_t>(count), Section{});
    for (int s = 0; s < count; ++s) {
        auto& section = sections_[static_cast<std::size_t>(s)];
        section.rows = std::max(0, source->numberOfRows(me, s));
        auto rows = static_cast<std::size_t>(section.rows);
        section.rowHeights.assign(rows, 0);
        section.automatic.assign(rows, false);
        section.measured.assign(rows, false);
        section.rowY.assign(rows, 0);
    }
}

void UITableView::askSectionViews(int s) {
    auto source = dataSource();
    auto listener = delegate();
    auto me = self();
    auto& section = sections_[static_cast<std::size_t>(s)];
    CGFloat width = bounds().width();
    section.header = listener ? listener->viewForHeader(me, s) : nullptr;
    if (!section.header && source) section.header = titleView(source->titleForHeader(me, s), width);
    section.footer = listener ? listener->viewForFooter(me, s) : nullptr;
    if (!section.footer && source) section.footer = titleView(source->titleForFooter(me, s), width);
}

CGFloat UITableView::resolveSectionHeight(std::optional<CGFloat> asked, CGFloat fallback,
                                          const std::shared_ptr<UIView>& view) const {
    CGFloat height = asked.value_or(fallback);
    if (height == automaticDimension) return view ? view->frame().height() : 0;
    return std::max<CGFloat>(0, height);
}

void UITableView::askHeights(int s) {
    auto listener = delegate();
    auto me = self();
    auto& section = sections_[static_cast<std::size_t>(s)];
    section.headerHeight = resolveSectionHeight(listener ? listener->heightForHeader(me, s) : std::nullopt,
                                                sectionHeaderHeight_, section.header);
    for (int r = 0; r < section.rows; ++r) askRowHeight({s, r});
    section.footerHeight = resolveSectionHeight(listener ? listener->heightForFooter(me, s) : std::nullopt,
                                                sectionFooterHeight_, section.footer);
}

void UITableView::askRowHeight(const IndexPath& indexPath) {
    auto listener = delegate();
    CGFloat height = rowHeight_;
    if (listener) height = listener->heightForRow(self(), indexPath).value_or(rowHeight_);
    auto& section = sections_[static_cast<std::size_t>(indexPath.section)];
    auto row = static_cast<std::size_t>(indexPath.row);
    bool automatic = height == automaticDimension;
    section.automatic[row] = automatic;
    // A row measured before keeps its height while it is off screen, so asking the heights again (at
    // endUpdates) does not move the rows on screen by the estimates of rows above them.
    if (automatic && section.measured[row]) return;
    section.measured[row] = false;
    if (automatic) height = estimatedRowHeight_ > 0 ? estimatedRowHeight_ : defaultRowHeight;
    section.rowHeights[row] = std::max<CGFloat>(0, height);
}

// An automatic row takes its cell's fitting height; a cell that fits nothing leaves the estimate. True when
// the row's height changed.
bool UITableView::measure(const IndexPath& indexPath, const UITableViewCell& cell) {
    auto& section = sections_[static_cast<std::size_t>(indexPath.section)];
    auto row = static_cast<std::size_t>(indexPath.row);
    if (!section.automatic[row]) return false;
    CGFloat fitting = cell.systemLayoutSizeFitting({bounds().width(), 0}).height;
    if (fitting <= 0) return false;
    section.measured[row] = true;
    if (fitting == section.rowHeights[row]) return false;
    section.rowHeights[row] = fitting;
    return true;
}

void UITableView::computePositions() {
    positionsDirty_ = false;
    CGFloat y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    for (auto& section : sections_) {
        section.headerY = y;
        y += section.headerHeight;
        for (std::size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowY[r] = y;
            y += section.rowHeights[r];
        }
        section.footerY = y;
        y += section.footerHeight;
    }
    if (tableFooterView_) y += tableFooterView_->frame().height();
    setContentSize({bounds().width(), y});
}

// The first row of the section that is not wholly above `top`. Rows' bottoms never go up, so the rows above
// form a prefix, found by halving. A row of no height shows when its top is at `top` or below.
int UITableView::firstRowShown(const Section& section, CGFloat top) {
    std::size_t low = 0;
    std::size_t high = section.rowY.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const CGFloat y = section.rowY[middle];
        const CGFloat height = section.rowHeights[middle];
        const bool shows = height > 0 ? y + height > top : y >= top;
        if (shows) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<int>(low);
}

// Rows span the width, so only the vertical extent counts. A row of no height is on screen when its top is.
std::vector<IndexPath> UITableView::rowsInRect(const CGRect& rect) const {
    std::vector<IndexPath> rows;
    CGFloat top = rect.minY();
    CGFloat bottom = rect.maxY();
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& section = sections_[static_cast<std::size_t>(s)];
        if (section.headerY >= bottom) break;
        if (section.footerY < top) continue;
        for (int r = firstRowShown(section, top); r < section.rows; ++r) {
            auto row = static_cast<std::size_t>(r);
            if (section.rowY[row] >= bottom) break;
            rows.push_back({s, r});
        }
    }
    return rows;
}

void UITableView::recycle(const IndexPath& indexPath) {
    auto it = visible_.find(indexPath);
    if (it == visible_.end()) return;
    auto cell = it->second;
    visible_.erase(it);
    if (cell->superview().get() == this) cell->removeFromSuperview();
    pool_.enqueue(cell);
}

// Asks cells for the wanted rows that have none, in row order. True when a measured height moved rows.
bool UITableView::fillVisibleRows(const std::vector<IndexPath>& wanted, std::vector<IndexPath>& fresh) {
    auto source = dataSource();
    if (!source) return false;
    auto me = self();
    bool moved = false;
    for (const auto& indexPath : wanted) {
        if (visible_.count(indexPath)) continue;
        auto cell = source->cellForRow(me, indexPath);
        if (!cell) continue;
        pool_.forget(cell);
        cell->rememberBuiltHeight();
        visible_[indexPath] = cell;
        fresh.push_back(indexPath);
        if (measure(indexPath, *cell)) moved = true;
    }
    return moved;
}

void UITableView::updateVisibleRows() {
    if (busy_) {
        passPending_ = true;
        return;
    }
    busy_ = true;
    if (positionsDirty_) computePositions();
    std::vector<IndexPath> fresh;
    for (int round = 0; round < kMaxVisibleRounds; ++round) {
        auto wanted = rowsInRect(bounds());
        std::set<IndexPath> keep(wanted.begin(), wanted.end());
        for (const auto& indexPath : indexPathsForVisibleRows()) {
            if (!keep.count(indexPath)) recycle(indexPath);
        }
        if (!fillVisibleRows(wanted, fresh)) break;
        computePositions();
    }
    placeVisibleViews();
    auto listener = delegate();
    auto me = self();
    std::set<IndexPath> told;
    for (const auto& indexPath : fresh) {
        auto cell = cellForRow(indexPath);
        if (!cell || !told.insert(indexPath).second) continue;
        applyRowState(indexPath, *cell);
        if (listener) listener->willDisplay(me, cell, indexPath);
    }
    busy_ = false;
    runDeferredWork();
}

void UITableView::placeVisibleViews() {
    CGRect visible = bounds();
    CGFloat width = visible.width();
    if (backgroundView_) backgroundView_->setFrame(visible);
    if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
    // Cells sit above the background and the table header in row order, below section headers and anything
    // else the app added, so a dump of the tree reads top to bottom.
    std::shared_ptr<UIView> below = tableHeaderView_ ? tableHeaderView_ : backgroundView_;
    for (const auto& [indexPath, cell] : visible_) {
        cell->setFrame(rectForRow(indexPath));
        if (cell->superview().get() != this) {
            if (below) {
                insertSubviewAbove(cell, below);
            } else {
                insertSubview(cell, 0);
            }
        }
        below = cell;
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& section = sections_[static_cast<std::size_t>(s)];
        placeSectionView(section.header, rectForHeader(s), visible);
        placeSectionView(section.footer, rectForFooter(s), visible);
    }
    if (tableFooterView_) {
        CGFloat height = tableFooterView_->frame().height();
        tableFooterView_->setFrame({0, contentSize().height - height, width, height});
    }
}

void UITableView::placeSectionView(const std::shared_ptr<UIView>& view, const CGRect& rect,
                                   const CGRect& visible) {
    if (!view) return;
    bool shows = rect.height() > 0 && rect.intersects(visible);
    if (!shows) {
        if (view->superview().get() == this) view->removeFromSuperview();
        return;
    }
    view->setFrame(rect);
    if (view->superview().get() != this) addSubview(view);
}

void UITableView::applyRowState(const IndexPath& indexPath, UITableViewCell& cell) {
    bool selected = selected_ == indexPath;
    if (cell.isSelected() != selected) cell.setSelected(selected, false);
    if (cell.isEditing() != editing_) cell.setEditing(editing_, false);
}

// Work asked for while the table was busy runs once it is done: a reload covers everything, else the
// height pass, else another visible pass.
void UITableView::runDeferredWork() {
    if (reloadPending_) {
        reloadPending_ = updatePending_ = passPending_ = false;
        if (++chainedReloads_ <= kMaxChainedReloads) reloadData();
        chainedReloads_ = 0;
    } else if (updatePending_) {
        updatePending_ = passPending_ = false;
        endUpdates();
    } else if (passPending_) {
        passPending_ = false;
        updateVisibleRows();
    }
}

}  // namespace kit
