#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/Object.h"

namespace kit {

class UICollectionView;

inline constexpr std::string_view UICollectionElementKindSectionHeader =
    "UICollectionElementKindSectionHeader";
inline constexpr std::string_view UICollectionElementKindSectionFooter =
    "UICollectionElementKindSectionFooter";

// Where one element of a collection goes, in content coordinates. A cell has no kind; a header or footer
// has its element kind.
struct UICollectionViewLayoutAttributes {
    IndexPath indexPath;
    CGRect frame;
    std::optional<std::string> representedElementKind;

    bool isCell() const { return !representedElementKind; }
    bool operator==(const UICollectionViewLayoutAttributes&) const = default;
};

// Decides where a collection view's elements go. The collection view calls prepare() after it counted its
// items (at every reload and when its size or layout changes) and then reads the results.
class UICollectionViewLayout : public Object {
  public:
    using Attributes = std::vector<UICollectionViewLayoutAttributes>;

    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }

    virtual void prepare() {}
    virtual CGSize collectionViewContentSize() const { return CGSize::zero(); }
    // Every element whose frame meets the rectangle, cells and supplementary views in section order.
    virtual Attributes layoutAttributesForElements(const CGRect& rect) const { return {}; }
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(
        const IndexPath& indexPath) const {
        return std::nullopt;
    }
    // Lays the collection view out again on its next pass.
    void invalidateLayout();

  private:
    friend class UICollectionView;
    std::weak_ptr<UICollectionView> collectionView_;
};

}  // namespace kit
