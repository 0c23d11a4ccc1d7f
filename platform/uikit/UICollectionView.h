#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "uikit/ReusePool.h"
#include "uikit/UICollectionReusableView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UICollectionViewLayout.h"
#include "uikit/UINib.h"
#include "uikit/UIScrollView.h"

namespace kit {

// Items in sections, placed by a layout, with real cell reuse as in a table: only elements whose frames
// meet the visible part of the content (the bounds, whose origin is the offset) have views, an element
// that leaves it gives its view back to the pool of its reuse identifier, and one that comes on screen
// asks the data source. reloadData works at once: the views on screen go back to their pools, the counts
// are asked, the layout places everything (asking the flow delegate for sizes), and then the cells of the
// visible items are asked in index order, followed by the visible headers and footers. Every visible pass
// (a layout, a new offset or size, a reload) first brings the content offset back within the content.
class UICollectionView : public UIScrollView {
  public:
    static constexpr std::string_view elementKindSectionHeader = UICollectionElementKindSectionHeader;
    static constexpr std::string_view elementKindSectionFooter = UICollectionElementKindSectionFooter;

    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;
    using ViewFactory = std::function<std::shared_ptr<UICollectionReusableView>()>;
    using Cells = std::vector<std::shared_ptr<UICollectionViewCell>>;

    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);
    // The scene road; the layout is a flow layout until the factory sets another.
    explicit UICollectionView(const Coder& coder);

    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    // None keeps the current layout.
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Reloads at the next layout pass.
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    // The scroll view's delegate, when it is a collection delegate (a flow delegate is one).
    std::shared_ptr<UICollectionViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);

    // Registration; a later one for the same identifier (and kind) replaces the earlier one.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerNib([] { return make<Cell>(CGRect::zero()); }, identifier);
    }
    void registerNib(CellFactory factory, const std::string& identifier);
    // Cells from the nib: its first top-level object that is a collection cell.
    void registerNib(const std::shared_ptr<UINib>& nib, const std::string& identifier);
    template <class View>
    void registerSupplementaryClass(std::string_view kind, const std::string& identifier) {
        registerSupplementaryNib([] { return make<View>(CGRect::zero()); }, kind, identifier);
    }
    void registerSupplementaryNib(ViewFactory factory, std::string_view kind, const std::string& identifier);
    // A pooled view (after prepareForReuse), else a new registered one; never none. An identifier that was
    // never registered is a programming error, which throws std::logic_error under strict lookups (tests)
    // and gives a plain view, with a log line, in the program.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(std::string_view kind,
                                                                               const std::string& identifier,
                                                                               const IndexPath& indexPath);

    void reloadData();
    // What the last reload counted.
    int numberOfSections() const { return static_cast<int>(items_.size()); }
    int numberOfItems(int section) const;

    // None when the item is not on screen.
    std::shared_ptr<UICollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    // In index order.
    Cells visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const std::shared_ptr<UICollectionViewCell>& cell) const;
    // The header or footer shown for the section, or none.
    std::shared_ptr<UICollectionReusableView> supplementaryView(std::string_view kind,
                                                                const IndexPath& indexPath) const;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const;

    // Selection; selecting in code tells the delegate nothing.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // None clears the selection.
    void selectItem(std::optional<IndexPath> indexPath, bool animated);
    void deselectItem(const IndexPath& indexPath, bool animated);

    // Fills the visible part behind the items.
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    // A finger on an item, for the host and tests: the cell highlights and unhighlights, the item is
    // selected and the delegate hears didSelectItem. Refused, with the reason, when the collection or the
    // cell could not take the touch, the item is not on screen, or selection is off.
    [[nodiscard]] std::optional<std::string> simulateTapItem(const IndexPath& indexPath);
    // Whether the delegate listened to the last item tap: false when there is none or it left the tap to
    // the default, which does nothing.
    bool lastTapHeard() const { return lastTapHeard_; }

    std::size_t pooledCellCount(const std::string& identifier) const {
        return cellPool_.pooledCount(identifier);
    }

    // The layout calls this when its values change; the next layout pass places everything again.
    void layoutDidInvalidate();
    void layoutSubviews() override;

  protected:
    void postInit() override;
    void boundsDidChange(const CGRect& oldBounds) override;
    std::string describeContent() const override;

  private:
    using SupplementaryKey = std::pair<std::string, IndexPath>;

    std::shared_ptr<UICollectionView> self();
    bool isValid(const IndexPath& indexPath) const;
    void attach(const std::shared_ptr<UICollectionViewLayout>& layout);
    void askCounts();
    void prepareLayout();
    void updateVisibleItems();
    void clampOffset();
    std::vector<IndexPath> fillCells(const UICollectionViewLayout::Attributes& shown);
    void fillSupplementaryViews(const UICollectionViewLayout::Attributes& shown);
    void placeViews(const UICollectionViewLayout::Attributes& shown);
    void recycleCell(const IndexPath& indexPath);
    void recycleSupplementary(const SupplementaryKey& key);
    void recycleAll();
    void runDeferredWork();

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    ReusePool<UICollectionViewCell> cellPool_;
    std::map<std::string, ReusePool<UICollectionReusableView>, std::less<>> supplementaryPools_;
    std::vector<int> items_;
    std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> visible_;
    std::map<SupplementaryKey, std::shared_ptr<UICollectionReusableView>> visibleSupplementary_;
    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool lastTapHeard_ = false;
    bool allowsMultipleSelection_ = false;
    std::shared_ptr<UIView> backgroundView_;

    bool loaded_ = false;
    bool layoutDirty_ = true;
    bool busy_ = false;
    // Work asked for while a pass was running; it runs when the pass ends.
    bool reloadPending_ = false;
    bool passPending_ = false;
    int chainedReloads_ = 0;
};

}  // namespace kit
