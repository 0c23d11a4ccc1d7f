/*
 * Places items in lines that wrap at the collection's edge, section after section, and answers
 * queries from the result. prepare rebuilds everything: it takes the counts and bounds from the
 * collection view, which must have counted its items first, and layOutSection appends frames while
 * Flow::main carries the running position from one section to the next. The queries only read that
 * cache, attributes_ in layout order and itemIndex_ pointing into it, so they answer as of the
 * last prepare.
 */
#include "uikit/UICollectionViewFlowLayout.h"

#include <algorithm>

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

namespace kit {

// One pass over the sections in flow coordinates: `main` runs the way the content grows (down for a
// vertical flow, sideways for a horizontal one), `cross` runs across it, over `extent`.
struct UICollectionViewFlowLayout::Flow {
    std::shared_ptr<UICollectionView> view;
    std::shared_ptr<UICollectionViewDelegateFlowLayout> delegate;
    std::shared_ptr<UICollectionViewLayout> layout;
    bool vertical = true;
    CGFloat extent = 0;
    CGFloat main = 0;

    // Turns flow coordinates into x and y: cross 10, along 40, lengths 100 and 50 give {10, 40,
    // 100, 50} in a vertical flow and {40, 10, 50, 100} in a horizontal one.
    CGRect rect(CGFloat cross, CGFloat along, CGFloat crossLength, CGFloat mainLength) const {
        if (vertical) return {cross, along, crossLength, mainLength};
        return {along, cross, mainLength, crossLength};
    }
    // Negative sizes count as zero here and in mainLength, so an item cannot move the flow
    // backwards.
    CGFloat crossLength(const CGSize& size) const {
        return std::max<CGFloat>(0, vertical ? size.width : size.height);
    }
    CGFloat mainLength(const CGSize& size) const {
        return std::max<CGFloat>(0, vertical ? size.height : size.width);
    }
};

void UICollectionViewFlowLayout::setItemSize(const CGSize& size) {
    itemSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& insets) {
    sectionInset_ = insets;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(const CGSize& size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setFooterReferenceSize(const CGSize& size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::prepare() {
    attributes_.clear();
    itemIndex_.clear();
    contentSize_ = CGSize::zero();
    Flow flow;
    flow.view = collectionView();
    // The cache is cleared before this return, so a layout without a collection view reports no
    // elements and a zero content size.
    if (!flow.view) return;
    // Null when the delegate is absent or of another type; the layout's own sizes then apply.
    flow.delegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(flow.view->delegate());
    flow.layout = sharedAs<UICollectionViewLayout>();
    flow.vertical = scrollDirection_ == UICollectionViewScrollDirection::vertical;
    CGSize bounds = flow.view->bounds().size;
    flow.extent = flow.vertical ? bounds.width : bounds.height;
    for (int s = 0; s < flow.view->numberOfSections(); ++s) layOutSection(flow, s);
    // Across the flow the content is exactly as long as the bounds, so it grows only in the scroll
    // direction.
    contentSize_ = flow.vertical ? CGSize{flow.extent, flow.main} : CGSize{flow.main, flow.extent};
    // A right-to-left collection reads from its right edge: the whole layout is mirrored across its width.
    if (flow.view->semanticContentAttribute() == UISemanticContentAttribute::forceRightToLeft) {
        // With a content width of 320, a frame from x 10 to 110 moves to x 210. This has to wait
        // until all sections are placed, because a horizontal flow knows its width only then. The
        // order of attributes_ stays the same, so itemIndex_ remains valid.
        for (auto& attributes : attributes_)
            attributes.frame.origin.x = contentSize_.width - attributes.frame.maxX();
    }
}

void UICollectionViewFlowLayout::layOutSection(Flow& flow, int section) {
    auto* delegate = flow.delegate.get();
    CGSize header = headerReferenceSize_;
    if (delegate) header = delegate->referenceSizeForHeader(flow.view, flow.layout, section).value_or(header);
    if (CGFloat length = flow.mainLength(header); length > 0) {
        // Shares its index path with the section's first item; the kind tells them apart, and
        // itemIndex_ leaves headers and footers out.
        attributes_.push_back({{section, 0},
                               flow.rect(0, flow.main, flow.extent, length),
                               std::string(UICollectionElementKindSectionHeader)});
        flow.main += length;
    }
    const UIEdgeInsets& inset = sectionInset_;
    CGFloat crossStart = flow.vertical ? inset.left : inset.top;
    CGFloat crossEnd = flow.extent - (flow.vertical ? inset.right : inset.bottom);
    flow.main += flow.vertical ? inset.top : inset.left;
    CGFloat cross = crossStart;
    CGFloat lineLength = 0;
    bool lineStarted = false;
    for (int item = 0; item < flow.view->numberOfItems(section); ++item) {
        IndexPath indexPath{section, item};
        CGSize size = itemSize_;
        if (delegate) size = delegate->sizeForItem(flow.view, flow.layout, indexPath).value_or(size);
        CGFloat across = flow.crossLength(size);
        // With extent 320, side insets of 10, and items 100 wide spaced by 10, items start at 10
        // and 120; a third would end at 330, past 310, so it wraps. The first item never wraps, so
        // one wider than the line leaves no empty line before it.
        if (lineStarted && cross + across > crossEnd) {
            flow.main += lineLength + minimumLineSpacing_;
            cross = crossStart;
            lineLength = 0;
        }
        itemIndex_[indexPath] = attributes_.size();
        attributes_.push_back(
            {indexPath, flow.rect(cross, flow.main, across, flow.mainLength(size)), std::nullopt});
        cross += across + minimumInteritemSpacing_;
        // The longest item sets how far the next line moves; shorter ones stay aligned to the
        // line's start.
        lineLength = std::max(lineLength, flow.mainLength(size));
        lineStarted = true;
    }
    // Closes the last line without line spacing. An empty section has a lineLength of 0 and still
    // takes up its insets.
    flow.main += lineLength + (flow.vertical ? inset.bottom : inset.right);
    CGSize footer = footerReferenceSize_;
    if (delegate) footer = delegate->referenceSizeForFooter(flow.view, flow.layout, section).value_or(footer);
    if (CGFloat length = flow.mainLength(footer); length > 0) {
        attributes_.push_back({{section, 0},
                               flow.rect(0, flow.main, flow.extent, length),
                               std::string(UICollectionElementKindSectionFooter)});
        flow.main += length;
    }
}

UICollectionViewLayout::Attributes UICollectionViewFlowLayout::layoutAttributesForElements(
    const CGRect& rect) const {
    Attributes found;
    for (const auto& attributes : attributes_) {
        // Matches come back in layout order, header, items, then footer per section, which the
        // collection view relies on when it asks for cells and stacks views.
        if (attributes.frame.intersects(rect)) found.push_back(attributes);
    }
    return found;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItem(
    const IndexPath& indexPath) const {
    auto it = itemIndex_.find(indexPath);
    // Also the answer for an item beyond the counts that the last prepare saw.
    if (it == itemIndex_.end()) return std::nullopt;
    return attributes_[it->second];
}

}  // namespace kit
