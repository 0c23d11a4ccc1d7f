/*
 * Passes a layout's invalidation on to its collection view, and does nothing once that view is
 * gone.
 */
#include "uikit/UICollectionViewLayout.h"

#include "uikit/UICollectionView.h"

namespace kit {

void UICollectionViewLayout::invalidateLayout() {
    if (auto view = collectionView()) view->layoutDidInvalidate();
}

}  // namespace kit
