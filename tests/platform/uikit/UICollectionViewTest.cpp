/*
 * Runs a collection view with a flow layout through placement, scrolling, cell reuse,
 * right-to-left flow and selection. A scripted object serves as both data source and delegate:
 * tests set its item counts and sizes, and it logs each question it gets. A layout pass asks the
 * script for sizes, places the items, then asks for cells for those in view, so nothing can be
 * checked until layoutIfNeeded has run. Changes to the data need reloadData, while changes to the
 * layout wait for the next pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UIStoryboard.h"

namespace {

using kit::CGFloat;
using kit::CGRect;
using kit::CGSize;
using kit::IndexPath;
using kit::UICollectionView;
using kit::UICollectionViewFlowLayout;
using Log = std::vector<std::string>;

// Writes a path as section, dot, item, so the third item of the first section is "0.2" in the log.
std::string at(const IndexPath& indexPath) {
    return std::to_string(indexPath.section) + "." + std::to_string(indexPath.item());
}

class TileCell : public kit::UICollectionViewCell {
  public:
    using UICollectionViewCell::UICollectionViewCell;
    // Counts reuses, so a test can tell a cell that came back from the reuse pool from one newly
    // made.
    int prepared = 0;
    void prepareForReuse() override { ++prepared; }
};

using Collection = std::shared_ptr<UICollectionView>;
using Layout = std::shared_ptr<kit::UICollectionViewLayout>;

// Answers the view from plain fields and keeps one log for both roles, so the order of data source
// and delegate calls can be compared in a single list.
class Script : public kit::UICollectionViewDataSource, public kit::UICollectionViewDelegateFlowLayout {
  public:
    // One entry per section, holding its number of items; the default is one section of six.
    std::vector<int> items{6};
    // Left empty, or returning no value, it makes the flow layout use its own item size.
    std::function<std::optional<CGSize>(const IndexPath&)> size;
    // Given to each section alike. No value means no footer.
    std::optional<CGSize> footer;
    Log log;

    int numberOfSections(const Collection&) override { return static_cast<int>(items.size()); }
    int numberOfItems(const Collection&, int section) override {
        return items[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const Collection& view,
                                                           const IndexPath& indexPath) override {
        log.push_back("cell " + at(indexPath));
        // The identifier must have been registered with the view, which SetUp does before it
        // attaches the script.
        return view->dequeueReusableCell("tile", indexPath);
    }
    std::shared_ptr<kit::UICollectionReusableView> viewForSupplementaryElement(
        const Collection& view, const std::string& kind, const IndexPath& indexPath) override {
        log.push_back("footer " + std::to_string(indexPath.section));
        return view->dequeueReusableSupplementaryView(kind, "more", indexPath);
    }
    std::optional<CGSize> sizeForItem(const Collection&, const Layout&, const IndexPath& indexPath) override {
        // Logged before the answer is worked out, so a question shows up even when the script has
        // no size to give.
        log.push_back("size " + at(indexPath));
        return size ? size(indexPath) : std::nullopt;
    }
    std::optional<CGSize> referenceSizeForFooter(const Collection&, const Layout&, int) override {
        return footer;
    }
    void willDisplay(const Collection&, const std::shared_ptr<kit::UICollectionViewCell>&,
                     const IndexPath& indexPath) override {
        log.push_back("display " + at(indexPath));
    }
    void didSelectItem(const Collection&, const IndexPath& indexPath) override {
        log.push_back("select " + at(indexPath));
    }

    // Keeps the lines that start with the prefix, in their logged order. The size, cell and
    // display calls share one log, so tests about one kind of call filter it first.
    Log only(const std::string& prefix) const {
        Log found;
        for (const auto& line : log) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
};

// A vertical flow 375 wide and 600 high, without spacing unless a test sets it.
class UICollectionViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first, since the layout and view made below belong to the freshly reset
        // platform.
        kit::testing::resetPlatform();
        layout = kit::make<UICollectionViewFlowLayout>();
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(0);
        // Both spacings are cleared before the view gets the layout, so expected frames are plain
        // multiples of the item size.
        view = kit::make<UICollectionView>(CGRect(0, 0, 375, 600), layout);
        view->registerClass<TileCell>("tile");
        view->registerSupplementaryClass<kit::UICollectionReusableView>(
            UICollectionView::elementKindSectionFooter, "more");
        view->setDataSource(script);
        view->setDelegate(script);
    }
    CGRect frameOf(int item, int section = 0) const {
        auto attributes = view->layoutAttributesForItem({section, item});
        // An item without attributes gives the null rectangle, which cannot be mistaken for an
        // item placed at the origin.
        return attributes ? attributes->frame : CGRect::null();
    }

    // Made with the fixture, before SetUp hands it to the view; a test may replace it as long as
    // SetUp runs again afterwards.
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::shared_ptr<UICollectionView> view;
};

TEST_F(UICollectionViewTest, FlowLayout_PlacesItemsInLinesThatWrap) {
    struct Case {
        const char* name;
        std::optional<CGSize> delegateSize;
        kit::UICollectionViewScrollDirection direction;
        kit::UIEdgeInsets inset;
        CGFloat spacing;
        std::vector<CGRect> expected;
        CGSize content;
    };
    // In the first case two tiles take 360 of 375, so the third wraps to y 310. In the second, x
    // moves by 50 + 10 from the inset of 8. In the third, lines run downwards: two tiles and their
    // gap take 405 of 600, a third would need 610, so it starts a new column at 200 + 5.
    const Case cases[] = {
        {"catalog tiles, two to a line",
         CGSize{180, 310},
         kit::UICollectionViewScrollDirection::vertical,
         {},
         0,
         {{0, 0, 180, 310}, {180, 0, 180, 310}, {0, 310, 180, 310}},
         {375, 620}},
        {"layout's item size with insets and spacing",
         std::nullopt,
         kit::UICollectionViewScrollDirection::vertical,
         {8, 8, 8, 8},
         10,
         {{8, 8, 50, 50}, {68, 8, 50, 50}, {128, 8, 50, 50}},
         {375, 8 + 50 + 8}},
        {"a horizontal strip grows sideways",
         CGSize{200, 200},
         kit::UICollectionViewScrollDirection::horizontal,
         {},
         5,
         {{0, 0, 200, 200}, {0, 205, 200, 200}, {205, 0, 200, 200}},
         {405, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The new script has to exist before SetUp is called again, because SetUp connects
        // whatever script the fixture holds to the new view. Each case thus starts with an empty
        // log and a fresh layout.
        script = std::make_shared<Script>();
        SetUp();
        script->items = {3};
        // An empty size is passed on as it is, which is how the second case reaches the layout's
        // default of 50 by 50.
        script->size = [&c](const IndexPath&) { return c.delegateSize; };
        layout->setScrollDirection(c.direction);
        layout->setSectionInset(c.inset);
        layout->setMinimumLineSpacing(c.spacing);
        layout->setMinimumInteritemSpacing(c.spacing);
        view->layoutIfNeeded();
        for (int item = 0; item < 3; ++item)
            EXPECT_EQ(frameOf(item), c.expected[static_cast<std::size_t>(item)]);
        EXPECT_EQ(view->contentSize(), c.content);
    }
}

TEST_F(UICollectionViewTest, FlowLayout_FooterFollowsTheItemsAndIsDequeued) {
    script->items = {2, 1};
    script->size = [](const IndexPath&) { return CGSize{375, 100}; };
    // Only the height counts in a vertical flow: the width of 0 becomes the full 375.
    script->footer = CGSize{0, 30};
    view->layoutIfNeeded();
    auto footer = view->supplementaryView(UICollectionView::elementKindSectionFooter, {0, 0});
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->frame(), CGRect(0, 200, 375, 30));
    EXPECT_EQ(footer->reuseIdentifier(), "more");
    EXPECT_EQ(frameOf(0, 1), CGRect(0, 230, 375, 100));
    // Section one ends at 200 + 30 = 230; section two adds 100 for its item and 30 for its own
    // footer, 360 in all.
    EXPECT_EQ(view->contentSize().height, 360);
}

TEST_F(UICollectionViewTest, ReloadData_AsksSizesForAllButCellsOnlyForVisibleItems) {
    script->items = {40};
    script->size = [](const IndexPath&) { return CGSize{375, 100}; };
    view->layoutIfNeeded();
    EXPECT_EQ(script->only("size").size(), 40u);
    Log cells;
    // The view is 600 high and the rows 100, so items 0 to 5 fill it. Item 6 starts exactly at the
    // lower edge and gets no cell.
    for (int item = 0; item < 6; ++item) cells.push_back("cell 0." + std::to_string(item));
    EXPECT_EQ(script->only("cell"), cells);
    EXPECT_EQ(view->cellForItem({0, 6}), nullptr);
}

TEST_F(UICollectionViewTest, Reuse_ScrolledOffCellsComeBackPreparedAndInOrder) {
    script->items = {40};
    script->size = [](const IndexPath&) { return CGSize{375, 100}; };
    view->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<TileCell>(view->cellForItem({0, 0}));
    first->setAlpha(0.5);
    // Scrolls by a full view, so all six cells leave and items 6 to 11 take them over. The first
    // cell freed is the first handed out, which gives item 6 the cell of item 0.
    view->setContentOffset({0, 600});
    EXPECT_EQ(view->cellForItem({0, 6}), first);
    // Prepared once, when it was dequeued again; its first use for item 0 did not count.
    EXPECT_EQ(first->prepared, 1);
    EXPECT_EQ(first->alpha(), 0.5) << "reuse clears nothing";
    auto before = view->visibleCells();
    view->reloadData();
    EXPECT_EQ(view->visibleCells(), before) << "a reload gives each item its previous cell";
}

// A strip of six 180-wide tiles in a horizontal flow: 1080 wide, 600 high, in a view 375 wide.
void makeStrip(Script& script, UICollectionViewFlowLayout& layout) {
    layout.setScrollDirection(kit::UICollectionViewScrollDirection::horizontal);
    // Two tiles of 310 need 620, more than the 600 available, so each column holds one tile and
    // six columns make 1080.
    script.size = [](const IndexPath&) { return CGSize{180, 310}; };
}

// Builds the paths in the first section, so visible items can be compared with a short list of
// numbers.
std::vector<IndexPath> items(std::initializer_list<int> rows) {
    std::vector<IndexPath> found;
    for (int row : rows) found.push_back({0, row});
    return found;
}

TEST_F(UICollectionViewTest, ContentOffset_OutsideTheContent_IsBroughtBackOnBothAxes) {
    // The furthest offset is content width less view width, 1080 - 375 = 705. The content is
    // exactly as high as the view, so the vertical offset has no room and goes back to 0.
    makeStrip(*script, *layout);
    view->layoutIfNeeded();
    ASSERT_EQ(view->contentSize(), (CGSize{1080, 600}));
    const struct {
        const char* what;
        kit::CGPoint asked;
        kit::CGPoint kept;
    } cases[] = {
        {"past the right end", {10000, 0}, {705, 0}},
        {"before the left end and below", {-50, 900}, {0, 0}},
        {"inside", {300, 0}, {300, 0}},
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->contentOffset(), c.kept) << c.what;
        EXPECT_FALSE(view->visibleCells().empty()) << c.what;
    }

    // Starts from the far end so that the reload leaves the offset out of range: three tiles make
    // 540, and 540 - 375 = 165.
    view->setContentOffset({705, 0});
    script->items = {3};
    view->reloadData();
    EXPECT_EQ(view->contentOffset(), (kit::CGPoint{165, 0})) << "content that shrank";
    // Tile 0 covers 0 to 180, so at an offset of 165 its last 15 points still show.
    EXPECT_EQ(view->indexPathsForVisibleItems(), items({0, 1, 2}));

    // The insets run top, left, bottom, right. The left one moves the lower limit to -20, the
    // right one moves the upper limit to 165 + 30 = 195.
    view->setContentInset({0, 20, 0, 30});
    view->setContentOffset({-100, 0});
    EXPECT_EQ(view->contentOffset(), (kit::CGPoint{-20, 0})) << "an inset widens the extent";
    view->setContentOffset({1000, 0});
    EXPECT_EQ(view->contentOffset(), (kit::CGPoint{195, 0}));
}

TEST_F(UICollectionViewTest, RightToLeft_MirrorsTheFlowAndStartsAtItsRightEnd) {
    makeStrip(*script, *layout);
    // Set before the first layout, so that the initial offset is chosen with the flow already
    // mirrored.
    view->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
    view->layoutIfNeeded();
    // Mirroring subtracts from the content width: item 0 lands at 1080 - 180 = 900, and item 5,
    // the last, at 0.
    EXPECT_EQ(frameOf(0), CGRect(900, 0, 180, 310));
    EXPECT_EQ(frameOf(5), CGRect(0, 0, 180, 310));
    EXPECT_EQ(view->contentOffset(), (kit::CGPoint{705, 0})) << "the first tiles show";
    EXPECT_EQ(view->indexPathsForVisibleItems(), items({0, 1, 2}));

    view->setContentOffset({0, 0});
    ASSERT_EQ(view->indexPathsForVisibleItems(), items({3, 4, 5}));
    // Two more tiles widen the content to 1440 and shift the mirrored frames right by 360. The
    // offset moves by the same amount, so the same tiles stay in view; keeping it at 0 would show
    // the newly added ones.
    script->items = {8};
    view->reloadData();
    EXPECT_EQ(view->contentOffset(), (kit::CGPoint{360, 0})) << "as far from the right end as before";
    EXPECT_EQ(view->indexPathsForVisibleItems(), items({3, 4, 5}));
}

TEST_F(UICollectionViewTest, Selection_TapSelectsAndTellsTheDelegate) {
    view->layoutIfNeeded();
    // Clears the size, cell and display lines of the first layout, so the tap's own call stands
    // alone.
    script->log.clear();
    EXPECT_EQ(view->simulateTapItem({0, 1}), std::nullopt);
    EXPECT_EQ(script->log, (Log{"select 0.1"}));
    EXPECT_TRUE(view->cellForItem({0, 1})->isSelected());
    // Only one item stays selected at a time: this tap replaces the first, and the earlier cell
    // loses its selected state without a reload.
    EXPECT_EQ(view->simulateTapItem({0, 2}), std::nullopt);
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 2}}));
    EXPECT_FALSE(view->cellForItem({0, 1})->isSelected());
    // The default section has items 0 to 5, so the tap is refused with a message and no exception.
    EXPECT_EQ(view->simulateTapItem({0, 9}), "no such item");
}

TEST_F(UICollectionViewTest, Dequeue_UnregisteredIdentifierFailsLoudly) {
    // Strict lookups turn a missing registration into an exception, which the two checks below
    // depend on.
    kit::UIStoryboard::setStrictLookups(true);
    EXPECT_THROW(view->dequeueReusableCell("nobody", {0, 0}), std::logic_error);
    // Supplementary views are looked up by kind and identifier together, so the right identifier
    // under another kind is still unknown.
    EXPECT_THROW(
        view->dequeueReusableSupplementaryView(UICollectionView::elementKindSectionHeader, "more", {0, 0}),
        std::logic_error)
        << "registered for footers only";
}

TEST_F(UICollectionViewTest, Layout_ChangeAppliesAtTheNextLayoutPass) {
    view->layoutIfNeeded();
    // The script gives no size here, so the layout's own item size decides the frames. Setting it
    // only marks them out of date, and the old attributes are still returned until the next pass.
    layout->setItemSize({100, 100});
    EXPECT_EQ(frameOf(1), CGRect(50, 0, 50, 50)) << "not yet";
    view->layoutIfNeeded();
    EXPECT_EQ(frameOf(1), CGRect(100, 0, 100, 100));
    // The pass moves the cell already on screen as well, so attributes and cell agree again.
    EXPECT_EQ(view->cellForItem({0, 1})->frame(), CGRect(100, 0, 100, 100));
}

}  // namespace
