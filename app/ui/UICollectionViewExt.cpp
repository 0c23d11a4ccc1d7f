/*
 * Fills the collection's background view with an empty-state view built from the bounds and centre
 * it has at the time of the call.
 */
#include "ui/UICollectionViewExt.h"

#include "ui/EmptyStateView.h"

namespace app::UICollectionViewExt {

void AddEmptyBackground(kit::UICollectionView& collection, const std::string& message, int) {
    collection.setBackgroundView(EmptyStateView::make(collection.bounds().size, collection.center(), message,
                                                      EmptyStateView::kListLabelHeight));
}

}  // namespace app::UICollectionViewExt
