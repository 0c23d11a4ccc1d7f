#pragma once

#include <memory>
#include <string>

#include "uikit/Geometry.h"
#include "uikit/UICollectionReusableView.h"
#include "uikit/UICollectionViewCell.h"

namespace kit {

class UICollectionView;

// What a collection view asks for its content. The collection view holds its data source weakly. Counts
// and cells are required; there is one section by default, and no header or footer views.
class UICollectionViewDataSource {
  public:
    virtual ~UICollectionViewDataSource() = default;

    // Asked at every reload.
    virtual int numberOfSections(const std::shared_ptr<UICollectionView>& collectionView) { return 1; }
    virtual int numberOfItems(const std::shared_ptr<UICollectionView>& collectionView, int section) = 0;
    // Asked only for items that come on screen.
    virtual std::shared_ptr<UICollectionViewCell> cellForItem(
        const std::shared_ptr<UICollectionView>& collectionView, const IndexPath& indexPath) = 0;
    // A header or footer whose reference size is not zero, when it comes on screen; `kind` is
    // UICollectionElementKindSectionHeader or UICollectionElementKindSectionFooter.
    virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(
        const std::shared_ptr<UICollectionView>& collectionView, const std::string& kind,
        const IndexPath& indexPath) {
        return nullptr;
    }
};

}  // namespace kit
