#pragma once

#include <map>

#include "uikit/UICollectionViewLayout.h"

namespace kit {

enum class UICollectionViewScrollDirection { vertical = 0, horizontal = 1 };

// Items in lines: a vertical flow fills rows across the width and grows downwards, a horizontal one fills
// columns down the height and grows sideways. Each section is its header, its inset items, its footer.
// Lines are packed from the leading edge with the minimum spacings; a collection forced right-to-left has
// its whole layout mirrored, so it reads from the right. Sizes come from the flow delegate when it gives
// them, else from the layout's own values.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
  public:
    const CGSize& itemSize() const { return itemSize_; }
    void setItemSize(const CGSize& size);
    // Recorded only; items take itemSize or the delegate's size.
    const CGSize& estimatedItemSize() const { return estimatedItemSize_; }
    void setEstimatedItemSize(const CGSize& size) { estimatedItemSize_ = size; }
    UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UICollectionViewScrollDirection direction);
    // Between lines (rows of a vertical flow, columns of a horizontal one).
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    // Between items of one line.
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    const UIEdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& insets);
    // Only the height counts in a vertical flow, only the width in a horizontal one; 0 means none.
    const CGSize& headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(const CGSize& size);
    const CGSize& footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(const CGSize& size);

    void prepare() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    Attributes layoutAttributesForElements(const CGRect& rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(
        const IndexPath& indexPath) const override;

  private:
    struct Flow;
    void layOutSection(Flow& flow, int section);

    CGSize itemSize_{50, 50};
    CGSize estimatedItemSize_;
    UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::vertical;
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    CGSize headerReferenceSize_;
    CGSize footerReferenceSize_;

    Attributes attributes_;
    std::map<IndexPath, std::size_t> itemIndex_;
    CGSize contentSize_;
};

}  // namespace kit
