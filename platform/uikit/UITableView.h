#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/ReusePool.h"
#include "uikit/UINib.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITableViewRowAction.h"

namespace kit {

enum class UITableViewStyle { plain = 0, grouped = 1 };
enum class UITableViewCellSeparatorStyle { none = 0, singleLine = 1, singleLineEtched = 2 };
enum class UITableViewRowAnimation {
    fade = 0,
    right = 1,
    left = 2,
    top = 3,
    bottom = 4,
    none = 5,
    middle = 6,
    automatic = 100,
};
enum class UITableViewScrollPosition { none = 0, top = 1, middle = 2, bottom = 3 };

// A vertical list of sections of rows, with real cell reuse. Only rows whose frames meet the visible part
// of the content (the bounds, whose origin is the offset) have cells; a row that leaves it gives its cell
// back to the pool of the cell's reuse identifier, and a row that comes on screen asks the data source,
// which usually dequeues one.
//
// reloadData works at once, in this order: the visible cells go back to their pools, in row order; then
// the counts are asked, then the headers, footers and heights; then the cells of the rows now visible, in
// row order. A row's height comes from the delegate, else from rowHeight. An automatic height is the
// cell's fitting height once the row has had a cell (kept off screen until the row is reloaded), else
// estimatedRowHeight, else 44. The first layout pass loads the table if nothing did before; any later
// change of offset or size repeats the visible pass.
class UITableView : public UIScrollView {
  public:
    static constexpr CGFloat automaticDimension = -1;
    // Row height when nothing else gives one, and the automatic height of a row that has no estimate.
    static constexpr CGFloat defaultRowHeight = 44;
    // Automatic height of a header or footer that shows a title.
    static constexpr CGFloat defaultTitleHeight = 28;

    using CellFactory = std::function<std::shared_ptr<UITableViewCell>()>;
    using Cells = std::vector<std::shared_ptr<UITableViewCell>>;

    UITableView();
    explicit UITableView(const CGRect& frame, UITableViewStyle style = UITableViewStyle::plain);
    explicit UITableView(const Coder& coder, UITableViewStyle style = UITableViewStyle::plain);

    UITableViewStyle style() const { return style_; }

    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Reloads at the next layout pass.
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    // The scroll view's delegate, when it is a table delegate.
    std::shared_ptr<UITableViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

    // Registration. Cells of a class are made with the default style and the identifier; a nib factory
    // (also what scenes use for their prototype cells) makes the cell as its nib would. A later
    // registration of the same identifier replaces the earlier one.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerNib([identifier] { return make<Cell>(UITableViewCellStyle::default_, identifier); },
                    identifier);
    }
    void registerNib(CellFactory factory, const std::string& identifier);
    // Cells from the nib: its first top-level object that is a table cell.
    void registerNib(const std::shared_ptr<UINib>& nib, const std::string& identifier);
    // A pooled cell of the identifier (after prepareForReuse), else a new registered one, else none.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier);
    // The same, but never none: an identifier that was never registered is a programming error, which
    // throws std::logic_error under strict lookups (tests) and gives a plain cell, with a log line, in the
    // program.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier,
                                                         const IndexPath& indexPath);

    // Reloading.
    void reloadData();
    // The rows get their heights and, when on screen, their cells again; rows that do not exist are skipped.
    void reloadRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation animation);
    // The outermost endUpdates asks every height again and moves the rows; cells on screen stay, and only
    // rows that come on screen ask for one.
    void beginUpdates();
    void endUpdates();

    // What the last reload counted.
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;

    // Visible rows.
    // None when the row is not on screen.
    std::shared_ptr<UITableViewCell> cellForRow(const IndexPath& indexPath) const;
    // In row order.
    Cells visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // None for a cell that is not on screen in this table.
    std::optional<IndexPath> indexPathForCell(const std::shared_ptr<UITableViewCell>& cell) const;
    // In content coordinates; zero for a row that does not exist.
    CGRect rectForRow(const IndexPath& indexPath) const;
    CGRect rectForHeader(int section) const;
    CGRect rectForFooter(int section) const;
    std::optional<IndexPath> indexPathForRow(const CGPoint& point) const;
    // The header or footer view shown for the section, or none.
    std::shared_ptr<UIView> headerView(int section) const;
    std::shared_ptr<UIView> footerView(int section) const;
    void scrollToRow(const IndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // Selection. Selecting in code tells the delegate nothing.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // None clears the selection.
    void selectRow(std::optional<IndexPath> indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRow(const IndexPath& indexPath, bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Look.
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    const std::optional<UIColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::optional<UIColor> color) { separatorColor_ = color; }
    const UIEdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets) { separatorInset_ = insets; }
    // Fills the visible part behind the rows.
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    // Above the first section and below the last, at their own heights and the table's width.
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    // Without a table footer view the space below the last row shows empty separator lines; any footer
    // view, a zero-size one too, removes them.
    bool showsFillerSeparators() const;

    // Heights.
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height) { rowHeight_ = height; }
    // 0 for none.
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height) { estimatedRowHeight_ = height; }
    // Used when the delegate gives no height; automatic means the view's height, a title's, or 0.
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height) { sectionHeaderHeight_ = height; }
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height) { sectionFooterHeight_ = height; }

    // A finger on a row, for the host and tests: the cell highlights and unhighlights, the row becomes the
    // selected one and the delegate hears didSelectRow. Refused, with the reason, when the table or the
    // cell could not take the touch, the row is not on screen, or selection is off.
    [[nodiscard]] std::optional<std::string> simulateTapRow(const IndexPath& indexPath);
    // Whether the delegate listened to the last row tap: false when there is none or it left the tap to
    // the default, which does nothing.
    bool lastTapHeard() const { return lastTapHeard_; }
    // The buttons a swipe uncovers on the row: the delegate's, or the standard delete action; empty when
    // the row is not on screen or cannot be edited.
    std::vector<std::shared_ptr<UITableViewRowAction>> simulateSwipeRow(const IndexPath& indexPath);

    // The cells of an identifier waiting for reuse.
    std::size_t pooledCellCount(const std::string& identifier) const { return pool_.pooledCount(identifier); }

    void layoutSubviews() override;

  protected:
    void boundsDidChange(const CGRect& oldBounds) override;
    std::string describeContent() const override;

  private:
    struct Section {
        int rows = 0;
        std::shared_ptr<UIView> header;
        std::shared_ptr<UIView> footer;
        CGFloat headerHeight = 0;
        CGFloat footerHeight = 0;
        std::vector<CGFloat> rowHeights;
        // Rows whose height is automatic; their height is an estimate until their cell has been measured.
        std::vector<bool> automatic;
        // Automatic rows whose cell was measured; they keep that height off screen until a reload.
        std::vector<bool> measured;
        std::vector<CGFloat> rowY;
        CGFloat headerY = 0;
        CGFloat footerY = 0;
    };

    std::shared_ptr<UITableView> self();
    bool isValid(const IndexPath& indexPath) const;
    void askCounts();
    void askSectionViews(int section);
    void askHeights(int section);
    void askRowHeight(const IndexPath& indexPath);
    CGFloat resolveSectionHeight(std::optional<CGFloat> asked, CGFloat fallback,
                                 const std::shared_ptr<UIView>& view) const;
    bool measure(const IndexPath& indexPath, const UITableViewCell& cell);
    void computePositions();
    void updateVisibleRows();
    std::vector<IndexPath> rowsInRect(const CGRect& rect) const;
    static int firstRowShown(const Section& section, CGFloat top);
    bool fillVisibleRows(const std::vector<IndexPath>& wanted, std::vector<IndexPath>& fresh);
    void recycle(const IndexPath& indexPath);
    void placeVisibleViews();
    void placeSectionView(const std::shared_ptr<UIView>& view, const CGRect& rect, const CGRect& visible);
    void applyRowState(const IndexPath& indexPath, UITableViewCell& cell);
    void setSelectedCell(const std::optional<IndexPath>& indexPath, bool animated);
    void runDeferredWork();

    UITableViewStyle style_ = UITableViewStyle::plain;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    ReusePool<UITableViewCell> pool_;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<UITableViewCell>> visible_;
    bool loaded_ = false;
    bool positionsDirty_ = false;
    bool busy_ = false;
    // Work asked for while a pass was running; it runs when the pass ends.
    bool reloadPending_ = false;
    bool updatePending_ = false;
    bool passPending_ = false;
    int chainedReloads_ = 0;
    int updateDepth_ = 0;

    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool lastTapHeard_ = false;
    bool editing_ = false;

    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::singleLine;
    std::optional<UIColor> separatorColor_;
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;

    CGFloat rowHeight_ = defaultRowHeight;
    CGFloat estimatedRowHeight_ = 0;
    CGFloat sectionHeaderHeight_ = automaticDimension;
    CGFloat sectionFooterHeight_ = automaticDimension;
};

}  // namespace kit
