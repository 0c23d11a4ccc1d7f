#pragma once

#include <memory>

#include "uikit/Geometry.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIScrollView.h"

namespace kit {

class UICollectionView;

// What a collection view tells its delegate, besides the scroll calls; every call has a default that does
// nothing. The scroll delegate is a virtual base, so one object can serve a table and a collection.
class UICollectionViewDelegate : public virtual UIScrollViewDelegate {
  public:
    // Just before an item's cell comes on screen.
    virtual void willDisplay(const std::shared_ptr<UICollectionView>& collectionView,
                             const std::shared_ptr<UICollectionViewCell>& cell, const IndexPath& indexPath) {}
    // After a tap selected the item; selecting in code does not call it. The default listens to nothing,
    // and the collection notes that, so the host can say a tap on the item reached nothing.
    virtual void didSelectItem(const std::shared_ptr<UICollectionView>& collectionView,
                               const IndexPath& indexPath) {
        selectionUnheard_ = true;
    }

  private:
    friend class UICollectionView;
    bool selectionUnheard_ = false;
};

}  // namespace kit
