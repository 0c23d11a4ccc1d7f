// UICollectionView: counts, layout and the visible pass.
#include <algorithm>
#include <map>
#include <set>

#include "uikit/UICollectionView.h"

namespace kit {

namespace {

// Reloads asked for from inside a reload that run one after the other before the view stops obeying.
constexpr int kMaxChainedReloads = 4;

}  // namespace

void UICollectionView::reloadData() {
    if (busy_) {
        reloadPending_ = true;
        return;
    }
    busy_ = true;
    recycleAll();
    selected_.clear();
    askCounts();
    prepareLayout();
    loaded_ = true;
    busy_ = false;
    updateVisibleItems();
}

void UICollectionView::layoutDidInvalidate() {
    layoutDirty_ = true;
    if (loaded_) setNeedsLayout();
}

void UICollectionView::layoutSubviews() {
    if (!loaded_) {
        reloadData();
    } else {
        updateVisibleItems();
    }
}

void UICollectionView::boundsDidChange(const CGRect& oldBounds) {
    if (bounds().size != oldBounds.size) layoutDirty_ = true;
    if (!loaded_) return;
    updateVisibleItems();
}

void UICollectionView::askCounts() {
    auto source = dataSource();
    auto me = self();
    int sections = source ? std::max(0, source->numberOfSections(me)) : 0;
    items_.assign(static_cast<std::size_t>(sections), 0);
    for (int s = 0; s < sections; ++s)
        items_[static_cast<std::size_t>(s)] = std::max(0, source->numberOfItems(me, s));
}

void UICollectionView::prepareLayout() {
    layoutDirty_ = false;
    const CGFloat width = contentSize().width;
    layout_->prepare();
    setContentSize(layout_->collectionViewContentSize());
    // A right-to-left collection starts at its right end and keeps its distance from it as its content
    // grows or shrinks, so the items in view stay there.
    const CGFloat grown = contentSize().width - width;
    if (semanticContentAttribute() == UISemanticContentAttribute::forceRightToLeft && grown != 0)
        setContentOffset({contentOffset().x + grown, contentOffset().y});
}

void UICollectionView::updateVisibleItems() {
    if (busy_) {
        passPending_ = true;
        return;
    }
    busy_ = true;
    if (layoutDirty_) prepareLayout();
    clampOffset();
    auto shown = layout_->layoutAttributesForElements(bounds());
    std::set<IndexPath> cells;
    std::set<SupplementaryKey> views;
    for (const auto& attributes : shown) {
        if (attributes.isCell()) {
            cells.insert(attributes.indexPath);
        } else {
            views.insert({*attributes.representedElementKind, attributes.indexPath});
        }
    }
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        if (!cells.count(indexPath)) recycleCell(indexPath);
    }
    for (const auto& [key, view] : std::map(visibleSupplementary_)) {
        if (!views.count(key)) recycleSupplementary(key);
    }
    auto fresh = fillCells(shown);
    fillSupplementaryViews(shown);
    placeViews(shown);
    auto listener = delegate();
    auto me = self();
    for (const auto& indexPath : fresh) {
        auto cell = cellForItem(indexPath);
        if (!cell) continue;
        bool selected = selected_.count(indexPath) > 0;
        if (cell->isSelected() != selected) cell->setSelected(selected);
        if (listener) listener->willDisplay(me, cell, indexPath);
    }
    busy_ = false;
    runDeferredWork();
}

// Code may ask for any offset (a strip asks for its far end with a very large one); each pass brings it back
// within the content on both axes, as a finger's scroll is kept there.
void UICollectionView::clampOffset() {
    const auto clamp = [](CGFloat value, CGFloat lowest, CGFloat highest) {
        return std::clamp(value, lowest, std::max(lowest, highest));
    };
    const CGSize shown = bounds().size;
    const CGSize content = contentSize();
    const UIEdgeInsets& inset = contentInset();
    const CGPoint offset = contentOffset();
    const CGPoint inside{clamp(offset.x, 0 - inset.left, content.width + inset.right - shown.width),
                         clamp(offset.y, 0 - inset.top, content.height + inset.bottom - shown.height)};
    if (inside != offset) setContentOffset(inside);
}

// Asks cells for the shown items that have none, in index order; gives back those it asked for.
std::vector<IndexPath> UICollectionView::fillCells(const UICollectionViewLayout::Attributes& shown) {
    std::vector<IndexPath> fresh;
    auto source = dataSource();
    if (!source) return fresh;
    auto me = self();
    for (const auto& attributes : shown) {
        if (!attributes.isCell() || visible_.count(attributes.indexPath)) continue;
        auto cell = source->cellForItem(me, attributes.indexPath);
        if (!cell) continue;
        cellPool_.forget(cell);
        visible_[attributes.indexPath] = cell;
        fresh.push_back(attributes.indexPath);
    }
    return fresh;
}

void UICollectionView::fillSupplementaryViews(const UICollectionViewLayout::Attributes& shown) {
    auto source = dataSource();
    if (!source) return;
    auto me = self();
    for (const auto& attributes : shown) {
        if (attributes.isCell()) continue;
        const std::string& kind = *attributes.representedElementKind;
        SupplementaryKey key{kind, attributes.indexPath};
        if (visibleSupplementary_.count(key)) continue;
        auto view = source->viewForSupplementaryElement(me, kind, attributes.indexPath);
        if (!view) continue;
        supplementaryPools_[kind].forget(view);
        visibleSupplementary_[key] = view;
    }
}

// Views sit above the background in layout order, below anything else the app added, so a dump of the tree
// reads in item order.
void UICollectionView::placeViews(const UICollectionViewLayout::Attributes& shown) {
    if (backgroundView_) backgroundView_->setFrame(bounds());
    std::shared_ptr<UIView> below = backgroundView_;
    for (const auto& attributes : shown) {
        std::shared_ptr<UIView> view;
        if (attributes.isCell()) {
            view = cellForItem(attributes.indexPath);
        } else {
            view = supplementaryView(*attributes.representedElementKind, attributes.indexPath);
        }
        if (!view) continue;
        view->setFrame(attributes.frame);
        if (view->superview().get() != this) {
            if (below) {
                insertSubviewAbove(view, below);
            } else {
                insertSubview(view, 0);
            }
        }
        below = view;
    }
}

void UICollectionView::recycleCell(const IndexPath& indexPath) {
    auto it = visible_.find(indexPath);
    if (it == visible_.end()) return;
    auto cell = it->second;
    visible_.erase(it);
    if (cell->superview().get() == this) cell->removeFromSuperview();
    cellPool_.enqueue(cell);
}

void UICollectionView::recycleSupplementary(const SupplementaryKey& key) {
    auto it = visibleSupplementary_.find(key);
    if (it == visibleSupplementary_.end()) return;
    auto view = it->second;
    visibleSupplementary_.erase(it);
    if (view->superview().get() == this) view->removeFromSuperview();
    supplementaryPools_[key.first].enqueue(view);
}

void UICollectionView::recycleAll() {
    for (const auto& indexPath : indexPathsForVisibleItems()) recycleCell(indexPath);
    for (const auto& [key, view] : std::map(visibleSupplementary_)) recycleSupplementary(key);
}

// A reload asked for while the view was busy covers everything; else another visible pass.
void UICollectionView::runDeferredWork() {
    if (reloadPending_) {
        reloadPending_ = passPending_ = false;
        if (++chainedReloads_ <= kMaxChainedReloads) reloadData();
        chainedReloads_ = 0;
    } else if (passPending_) {
        passPending_ = false;
        updateVisibleItems();
    }
}

}  // namespace kit
