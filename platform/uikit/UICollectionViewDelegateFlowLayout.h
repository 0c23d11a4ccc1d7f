/*
 * Lets a delegate override a flow layout's sizes per item and per section. The flow layout finds
 * this interface by a dynamic cast of the collection view's delegate in prepare, then asks section
 * by section: header, items, footer.
 */
#pragma once

#include <memory>
#include <optional>

#include "uikit/Geometry.h"
#include "uikit/UICollectionViewDelegate.h"

namespace kit {

class UICollectionViewLayout;

// The sizes a flow layout asks its collection view's delegate for; none keeps the layout's own value.
class UICollectionViewDelegateFlowLayout : public virtual UICollectionViewDelegate {
  public:
    // Asked for every item at each prepare, on screen or not, so an override should be cheap.
    virtual std::optional<CGSize> sizeForItem(const std::shared_ptr<UICollectionView>& collectionView,
                                              const std::shared_ptr<UICollectionViewLayout>& layout,
                                              const IndexPath& indexPath) {
        return std::nullopt;
    }
    // Only the length along the scroll direction counts: in a vertical flow {50, 30} gives a
    // header 30 high across the full width, and zero gives none.
    virtual std::optional<CGSize> referenceSizeForHeader(
        const std::shared_ptr<UICollectionView>& collectionView,
        const std::shared_ptr<UICollectionViewLayout>& layout, int section) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForFooter(
        const std::shared_ptr<UICollectionView>& collectionView,
        const std::shared_ptr<UICollectionViewLayout>& layout, int section) {
        return std::nullopt;
    }
};

}  // namespace kit
