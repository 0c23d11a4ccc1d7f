/*
 * Runs a table against a scripted data source and delegate that logs the questions it is asked,
 * then compares that log and the resulting geometry with what is expected. The fixture wires
 * table, script and a counting cell factory together; a test adjusts the script, lays the table
 * out, usually through a helper that then empties the log, and acts. Log order shows when the
 * table asks, the factory count shows whether cells were reused, and cell identity shows which row
 * got which cell. Passes run inside the triggering call, so most checks follow a reload or scroll
 * directly.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewHeaderFooterView.h"

namespace {

using kit::CGFloat;
using kit::CGRect;
using kit::IndexPath;
using kit::UITableView;
using kit::UITableViewCell;
using Log = std::vector<std::string>;

// Writes a path as section, dot, row, so row 3 of section 0 reads 0.3 in the log.
std::string at(const IndexPath& indexPath) {
    return std::to_string(indexPath.section) + "." + std::to_string(indexPath.row);
}

// Counts what the table does to it.
class ReuseCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;
    int prepared = 0;
    // Does not forward to the base, so the count is the whole effect of being prepared.
    void prepareForReuse() override { ++prepared; }
};

// Keeps its own idea of selection and never tells the base, as some app cells do.
class StubbornCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;
    int selectCalls = 0;
    // Swallows the state, which leaves the base's selected flag false whatever the table asks for.
    void setSelected(bool, bool) override { ++selectCalls; }
};

using Table = std::shared_ptr<UITableView>;
using Cell = std::shared_ptr<UITableViewCell>;

// Data source and delegate in one, writing each question it is asked into the log.
class Script : public kit::UITableViewDataSource, public kit::UITableViewDelegate {
  public:
    // One entry per section, holding its row count. Its size is the number of sections, so {2, 2}
    // means two sections of two rows.
    std::vector<int> rows{10};
    std::string identifier = "cell";
    // When left unset, or when it returns no value, the table falls back to its own row height.
    std::function<std::optional<CGFloat>(const IndexPath&)> height;
    std::function<std::shared_ptr<kit::UIView>(int)> header;
    std::map<int, std::string> headerTitles;
    std::function<void(const Table&, const IndexPath&)> onCell;
    std::function<void(const Table&, const IndexPath&)> onDisplay;
    bool editable = false;
    // No value means the delegate has no opinion, which lets the table offer its standard action
    // for an editable row.
    std::optional<RowActions> actions;
    Log log;

    int numberOfSections(const Table&) override {
        log.push_back("sections");
        return static_cast<int>(rows.size());
    }
    int numberOfRows(const Table&, int section) override {
        log.push_back("rows " + std::to_string(section));
        // The index is not checked, so the table must ask just for sections it was told about.
        return rows[static_cast<std::size_t>(section)];
    }
    Cell cellForRow(const Table& table, const IndexPath& indexPath) override {
        log.push_back("cell " + at(indexPath));
        // The hook runs before the dequeue, so a reload it requests arrives while the table is
        // still in the middle of filling its rows.
        if (onCell) onCell(table, indexPath);
        return table->dequeueReusableCell(identifier, indexPath);
    }
    std::optional<std::string> titleForHeader(const Table&, int section) override {
        auto it = headerTitles.find(section);
        if (it == headerTitles.end()) return std::nullopt;
        return it->second;
    }
    std::optional<CGFloat> heightForRow(const Table&, const IndexPath& indexPath) override {
        log.push_back("height " + at(indexPath));
        // An unset function would throw when called, so the test comes first and yields no value
        // instead.
        return height ? height(indexPath) : std::nullopt;
    }
    std::shared_ptr<kit::UIView> viewForHeader(const Table&, int section) override {
        return header ? header(section) : nullptr;
    }
    void willDisplay(const Table& table, const Cell&, const IndexPath& indexPath) override {
        log.push_back("display " + at(indexPath));
        if (onDisplay) onDisplay(table, indexPath);
    }
    void didSelectRow(const Table&, const IndexPath& indexPath) override {
        log.push_back("select " + at(indexPath));
    }
    bool canEditRow(const Table&, const IndexPath&) override { return editable; }
    void commit(const Table&, kit::UITableViewCellEditingStyle style, const IndexPath& indexPath) override {
        log.push_back("commit " + std::to_string(static_cast<int>(style)) + " " + at(indexPath));
    }
    std::optional<RowActions> editActionsForRowAt(const Table&, const IndexPath&) override { return actions; }

    // The entries that start with `prefix`, in order.
    Log only(const std::string& prefix) const {
        Log found;
        for (const auto& line : log) {
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a prefix test.
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
};

// A 320 × 440 table of 44-point rows shows exactly rows 0 to 9.
class UITableViewTest : public ::testing::Test {
  protected:
    // Also called by hand from the height cases, so it must build a complete new table around
    // whatever script the member holds at that moment.
    void SetUp() override {
        kit::testing::resetPlatform();
        table = kit::make<UITableView>(CGRect(0, 0, 320, 440));
        // The factory bumps the counter on each call. A test that registers something else under
        // the same identifier replaces it, and the counter then stops telling how many cells
        // exist.
        table->registerNib(
            [this] {
                ++made;
                return kit::make<ReuseCell>(kit::UITableViewCellStyle::default_, std::nullopt);
            },
            "cell");
        table->setDataSource(script);
        table->setDelegate(script);
    }

    // Lets the first pass finish and then drops its entries, so a test's log holds just what its
    // own action caused. Tests about the first pass call the layout directly instead.
    void load() {
        table->layoutIfNeeded();
        script->log.clear();
    }
    // Gives null for a row without a cell on screen, and also when the cell is of another class.
    std::shared_ptr<ReuseCell> cellAt(int row, int section = 0) {
        return std::dynamic_pointer_cast<ReuseCell>(table->cellForRow({section, row}));
    }
    // Both ends are included: 10 to 10 gives one line, 0 to 9 gives ten.
    static Log rowsAsked(int from, int to, const std::string& what = "cell", int section = 0) {
        Log lines;
        for (int row = from; row <= to; ++row) lines.push_back(what + " " + at({section, row}));
        return lines;
    }

    // Created with the fixture, before the setup hands it to the table. This member is what keeps
    // it alive, since the table does not own it.
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::shared_ptr<UITableView> table;
    int made = 0;
};

TEST_F(UITableViewTest, ReloadData_PoolsThenCountsThenHeightsThenVisibleCells) {
    script->rows = {3};
    load();
    auto first = cellAt(0);
    table->reloadData();
    // The log is exact, so order matters as much as content: all heights come before the first
    // cell, and all cells before the first display call.
    Log expected{"sections", "rows 0",   "height 0.0",  "height 0.1",  "height 0.2", "cell 0.0",
                 "cell 0.1", "cell 0.2", "display 0.0", "display 0.1", "display 0.2"};
    EXPECT_EQ(script->log, expected);
    EXPECT_EQ(first->prepared, 1) << "the cell went to the pool before row 0 asked for one";
}

TEST_F(UITableViewTest, ReloadData_EveryReloadAsksTheNumberOfSections) {
    load();
    table->reloadData();
    table->reloadData();
    EXPECT_EQ(script->only("sections").size(), 2u);
}

TEST_F(UITableViewTest, ReloadData_EachVisibleRowGetsItsPreviousCellBack) {
    load();
    auto before = table->visibleCells();
    ASSERT_EQ(before.size(), 10u);
    table->reloadData();
    // Comparing the lists compares pointers in row order. The pool therefore has to hand cells
    // back so that none changes its row, or content would visibly jump between rows on reload.
    EXPECT_EQ(table->visibleCells(), before);
    EXPECT_EQ(made, 10);
}

TEST_F(UITableViewTest, Reuse_DequeuedCellIsPreparedAndKeepsWhatItsLastRowLeft) {
    script->rows = {30};
    load();
    auto top = cellAt(0);
    top->setAlpha(0.3);
    top->setTag(77);
    // One full screen of 440 points replaces rows 0 to 9 with 10 to 19, so every cell leaves and
    // all ten can be used again.
    table->setContentOffset({0, 440});
    EXPECT_EQ(table->cellForRow({0, 10}), top) << "the first cell to leave is the first to come back";
    EXPECT_EQ(top->prepared, 1);
    EXPECT_EQ(top->alpha(), 0.3);
    EXPECT_EQ(top->tag(), 77);
    EXPECT_EQ(made, 10) << "scrolling a screenful makes no new cells";
}

TEST_F(UITableViewTest, VisibleRows_OnlyRowsMeetingTheBoundsAskForCells) {
    script->rows = {100};
    table->layoutIfNeeded();
    EXPECT_EQ(script->only("height").size(), 100u) << "every row's height places the rows";
    EXPECT_EQ(script->only("cell"), rowsAsked(0, 9));
    script->log.clear();

    // Half a row down, row 0 still shows its lower half and row 10, starting at 440, has come in
    // above the new bottom of 462. No cell is free, so an eleventh is made.
    table->setContentOffset({0, 22});
    EXPECT_EQ(script->only("cell"), rowsAsked(10, 10)) << "a row coming half on screen needs a cell";
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 11u);
    script->log.clear();

    // A jump past everything shown frees all eleven cells, and the ten new rows take theirs from
    // the pool. Rows skipped on the way are never asked for.
    table->setContentOffset({0, 44 * 50});
    EXPECT_EQ(script->only("cell"), rowsAsked(50, 59));
    EXPECT_EQ(made, 11);
    EXPECT_EQ(table->cellForRow({0, 3}), nullptr) << "a row off screen has no cell";
    EXPECT_EQ(table->indexPathForCell(cellAt(55)), (IndexPath{0, 55}));
}

TEST_F(UITableViewTest, VisibleRows_CellsStayInRowOrderAmongTheSubviews) {
    script->rows = {30};
    auto header = kit::make<kit::UIView>(CGRect(0, 0, 320, 10));
    table->setTableHeaderView(header);
    load();
    table->setContentOffset({0, 300});
    // Scrolling back up brings rows 2 to 5 in above rows that stayed, so their cells must be
    // inserted before existing ones. Simply appending new cells would break the order.
    table->setContentOffset({0, 100});
    std::vector<std::shared_ptr<kit::UIView>> expected{header};
    for (const auto& cell : table->visibleCells()) expected.push_back(cell);
    EXPECT_EQ(table->subviews(), expected) << "a dump of the tree reads top to bottom";
}

TEST_F(UITableViewTest, VisibleRows_TallerTableShowsMoreRows) {
    script->rows = {20};
    load();
    // Growing to 880 points makes room for 880 / 44 = 20 rows. The ten already shown keep their
    // cells and are not asked for again.
    table->setFrame({0, 0, 320, 880});
    EXPECT_EQ(script->only("cell"), rowsAsked(10, 19));
}

// Rows of mixed heights, some of none, in two sections: at every offset the rows on screen are exactly those
// a walk over all rows finds.
TEST_F(UITableViewTest, VisibleRows_MixedAndZeroHeights_MatchAWalkOverEveryRow) {
    script->rows = {40, 25};
    script->height = [](const IndexPath& indexPath) -> std::optional<CGFloat> {
        // The factor 7 shifts the pattern in the second section. Row 0 of section 0 gives k = 0
        // and no height; row 1 of section 1 gives k = 8 and 10 + 0 = 10 points; k = 3 gives the
        // tallest, 10 + 51 = 61.
        const int k = indexPath.row + indexPath.section * 7;
        return k % 5 == 0 ? 0 : 10 + (k % 4) * 17;
    };
    load();
    // Steps of 13 land at changing places within the rows, and the run goes past the content
    // height to cover the empty space after the last row.
    for (CGFloat offset = 0; offset < table->contentSize().height + 50; offset += 13) {
        table->setContentOffset({0, offset});
        std::vector<IndexPath> expected;
        const CGFloat top = offset;
        const CGFloat bottom = offset + table->bounds().height();
        for (int s = 0; s < 2; ++s) {
            for (int r = 0; r < script->rows[static_cast<std::size_t>(s)]; ++r) {
                const CGRect rect = table->rectForRow({s, r});
                // A row with height must reach below the top edge, so one ending exactly there is
                // out. A row without height can never do that at the edge itself, so it counts
                // from its position: at offset 0 the empty row 0 is shown. Either kind is out once
                // it starts at the bottom edge.
                const bool shows = rect.height() > 0 ? rect.maxY() > top : rect.minY() >= top;
                if (shows && rect.minY() < bottom) expected.push_back({s, r});
            }
        }
        EXPECT_EQ(table->indexPathsForVisibleRows(), expected) << "offset " << offset;
    }
}

TEST_F(UITableViewTest, VisibleRows_OffsetBeyondTheContentShowsNothing) {
    load();
    table->setContentOffset({0, 10000});
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_EQ(table->pooledCellCount("cell"), 10u);
}

// One line of the height rules: what the delegate, the table's properties and the cell's built
// frame offer, and which of them must win. A built height of 0 stands for a cell that has none to
// offer.
struct HeightCase {
    const char* name;
    std::optional<CGFloat> delegateHeight;
    CGFloat rowHeight;
    CGFloat estimate;
    CGFloat builtCellHeight;
    CGFloat expected;
};

TEST_F(UITableViewTest, Heights_ComeFromDelegateRowHeightFittingOrEstimate) {
    const CGFloat automatic = UITableView::automaticDimension;
    const HeightCase cases[] = {
        {"the delegate wins over rowHeight", 60, 30, 0, 44, 60},
        {"rowHeight when the delegate gives none", std::nullopt, 30, 0, 44, 30},
        {"automatic takes the cell's built height", automatic, 30, 120, 80, 80},
        {"automatic rowHeight property", std::nullopt, automatic, 0, 90, 90},
        {"automatic without a fitting height takes the estimate", automatic, 30, 120, 0, 120},
        {"automatic without fitting height or estimate takes 44", automatic, 30, 0, 0, 44},
        {"a tiny positive height is used as returned", DBL_MIN, 30, 0, 44, DBL_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script has to be replaced before the setup runs, because the setup wires the member
        // into the new table. A fresh pair keeps heights and registrations of the previous case
        // out of this one.
        script = std::make_shared<Script>();
        SetUp();
        script->rows = {3};
        script->height = [&c](const IndexPath&) { return c.delegateHeight; };
        table->setRowHeight(c.rowHeight);
        table->setEstimatedRowHeight(c.estimate);
        table->registerNib(
            [&c] {
                auto cell = kit::make<UITableViewCell>(kit::Coder{});
                cell->setFrame({0, 0, 320, c.builtCellHeight});
                return cell;
            },
            "cell");
        table->layoutIfNeeded();
        EXPECT_EQ(table->rectForRow({0, 0}).height(), c.expected);
        // All three rows are on screen in each case, so automatic ones have been measured too.
        // With 120 points, row 1 starts at 120 and the content is 360 high. Exact comparison also
        // works for DBL_MIN, whose small multiples are represented exactly.
        EXPECT_EQ(table->rectForRow({0, 1}).minY(), c.expected);
        EXPECT_EQ(table->contentSize().height, 3 * c.expected);
    }
}

TEST_F(UITableViewTest, Heights_AutomaticRowsAreMeasuredOnlyOnceOnScreen) {
    script->rows = {40};
    script->height = [](const IndexPath&) { return UITableView::automaticDimension; };
    table->setEstimatedRowHeight(100);
    table->registerNib(
        [] {
            auto cell = kit::make<UITableViewCell>(kit::Coder{});
            cell->setFrame({0, 0, 320, 55});
            return cell;
        },
        "cell");
    // With the estimate of 100, five rows would fill the screen, but measured at 55 they cover
    // just 275 points. The table has to go on adding and measuring rows until eight of them reach
    // 440.
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 8u) << "440 / 55 rows once measured";
    EXPECT_EQ(table->rectForRow({0, 7}).height(), 55);
    EXPECT_EQ(table->rectForRow({0, 8}).height(), 100) << "off screen, still the estimate";
    EXPECT_EQ(table->contentSize().height, 8 * 55 + 32 * 100);

    // Rows measured once keep their height off screen, so asking the heights again moves no row on screen.
    table->setContentOffset({0, 2000});
    table->layoutIfNeeded();
    const auto shown = table->indexPathsForVisibleRows();
    const auto top = table->cellForRow(shown.front())->frame();
    // Asking the heights again must not turn the measured rows above back into estimates. Eight
    // rows growing from 55 to 100 would push everything on screen down by 360 points.
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 55);
    EXPECT_EQ(table->indexPathsForVisibleRows(), shown);
    EXPECT_EQ(table->cellForRow(shown.front())->frame(), top);
    table->reloadData();
    // Row 0 lies far above the offset of 2000, so the reload does not measure it anew and its
    // estimate shows.
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 100) << "a reload forgets them";
}

TEST_F(UITableViewTest, Dequeue_WithoutIndexPathGivesNoneForAnUnknownIdentifier) {
    EXPECT_EQ(table->dequeueReusableCell("nobody"), nullptr);
    auto cell = table->dequeueReusableCell("cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "cell") << "a registered cell carries the identifier it was made for";
}

TEST_F(UITableViewTest, Dequeue_ForIndexPathFailsLoudlyForAnUnknownIdentifier) {
    kit::UIStoryboard::setStrictLookups(true);
    EXPECT_THROW(table->dequeueReusableCell("nobody", {0, 0}), std::logic_error);

    // The program keeps going with a plain cell and says why.
    Log lines;
    // The sink writes into a local, so it is removed again before the first assertion that could
    // leave the function early.
    kit::Console::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    kit::UIStoryboard::setStrictLookups(false);
    auto cell = table->dequeueReusableCell("nobody", {0, 0});
    kit::Console::resetSink();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), std::nullopt);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"nobody\""), std::string::npos);
}

TEST_F(UITableViewTest, ReloadRows_OnlyThoseRowsAskAgainAndKeepTheirCells) {
    load();
    auto row3 = cellAt(3);
    // Row 42 and section 5 are outside the one section of ten rows. The log below shows that row 3
    // alone is asked for, without a new count of sections or rows.
    table->reloadRows({{0, 3}, {0, 42}, {5, 0}}, kit::UITableViewRowAnimation::automatic);
    EXPECT_EQ(script->log, (Log{"height 0.3", "cell 0.3", "display 0.3"}))
        << "rows that do not exist are skipped";
    EXPECT_EQ(cellAt(3), row3);
    // The row's cell passes through the pool even though it returns to the same place, so a
    // reloaded row starts from a prepared cell.
    EXPECT_EQ(row3->prepared, 1);
}

TEST_F(UITableViewTest, Updates_EndUpdatesAsksHeightsAgainButNoCells) {
    CGFloat first = 44;
    script->rows = {12};
    // The height is captured by reference, so changing the variable later changes the answer at
    // the table's next question.
    script->height = [&first](const IndexPath& indexPath) { return indexPath.row == 0 ? first : 44; };
    load();
    auto row1 = cellAt(1);
    first = 0;
    table->beginUpdates();
    table->beginUpdates();
    table->endUpdates();
    EXPECT_TRUE(script->log.empty()) << "only the outermost endUpdates acts";
    table->endUpdates();
    EXPECT_EQ(script->only("height").size(), 12u);
    // With row 0 collapsed, rows 1 to 10 fill the 440 points. Row 0 still counts as shown at the
    // top edge and keeps its cell, which is why row 10 needs an eleventh.
    EXPECT_EQ(script->only("cell"), rowsAsked(10, 10)) << "only the row that came on screen asks";
    EXPECT_EQ(cellAt(1), row1);
    EXPECT_EQ(row1->frame(), CGRect(0, 0, 320, 44)) << "the rows moved up";
    EXPECT_EQ(made, 11);
}

TEST_F(UITableViewTest, Selection_TapHighlightsSelectsAndTellsTheDelegate) {
    load();
    // A tap that goes through returns no value; a refused one returns the reason as text.
    EXPECT_EQ(table->simulateTapRow({0, 2}), std::nullopt);
    EXPECT_EQ(script->log, (Log{"select 0.2"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(cellAt(2)->isSelected());
    EXPECT_FALSE(cellAt(2)->isHighlighted());

    table->selectRow(IndexPath{0, 4}, false, kit::UITableViewScrollPosition::none);
    EXPECT_EQ(script->log.size(), 1u) << "selecting in code tells the delegate nothing";
    // Selecting another row takes the mark off the earlier cell, so one row at most is selected
    // here.
    EXPECT_FALSE(cellAt(2)->isSelected());
    EXPECT_TRUE(cellAt(4)->isSelected());
    table->deselectRow({0, 4}, false);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(UITableViewTest, Selection_FollowsTheRowNotTheReusedCell) {
    script->rows = {30};
    load();
    EXPECT_EQ(table->simulateTapRow({0, 0}), std::nullopt);
    auto cell = cellAt(0);
    // Row 0's cell now serves row 10. The table must set the selected state from the row's path
    // when it hands out a cell, or the mark would travel along.
    table->setContentOffset({0, 440});
    EXPECT_EQ(cellAt(10), cell);
    EXPECT_FALSE(cell->isSelected()) << "row 10 is not selected";
    table->setContentOffset({0, 0});
    EXPECT_TRUE(cellAt(0)->isSelected());
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt) << "a reload clears the selection";
}

TEST_F(UITableViewTest, Selection_CellThatSkipsTheBaseDoesNotLoseTheSelection) {
    // Registering under the same identifier replaces the fixture's factory, so it has to happen
    // before the first layout makes any cells.
    table->registerClass<StubbornCell>("cell");
    load();
    EXPECT_EQ(table->simulateTapRow({0, 1}), std::nullopt);
    auto cell = std::dynamic_pointer_cast<StubbornCell>(table->cellForRow({0, 1}));
    ASSERT_NE(cell, nullptr);
    // The cell denies being selected while the table still reports the row, so the table must keep
    // the path itself and not read it back from its cells.
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
}

TEST_F(UITableViewTest, Selection_TapIsRefusedWithAReason) {
    script->rows = {30};
    load();
    // Row 20 exists but lies below the ten rows shown, while 99 is past the end; the two are told
    // apart.
    EXPECT_EQ(table->simulateTapRow({0, 20}), "row not on screen");
    EXPECT_EQ(table->simulateTapRow({0, 99}), "no such row");
    table->setAllowsSelection(false);
    EXPECT_EQ(table->simulateTapRow({0, 1}), "selection disabled");
    table->setAllowsSelection(true);
    table->setHidden(true);
    EXPECT_EQ(table->simulateTapRow({0, 1}), "hidden");
    EXPECT_TRUE(script->only("select").empty());
}

TEST_F(UITableViewTest, WillDisplay_FiresOnceForEachRowComingOnScreen) {
    script->rows = {10};
    int pages = 0;
    script->onDisplay = [&pages](const auto&, const IndexPath& indexPath) {
        if (indexPath.row == 6) ++pages;
    };
    // At 220 points the table shows rows 0 to 4, so row 6 starts off screen.
    table->setFrame({0, 0, 320, 220});
    load();
    EXPECT_EQ(pages, 0);
    // The bounds now span 100 to 320, which is rows 2 to 7. Moving on to 120 ends at 340, still
    // within row 7, so no further row comes in.
    table->setContentOffset({0, 100});
    EXPECT_EQ(pages, 1) << "row 6 came on screen";
    table->setContentOffset({0, 120});
    EXPECT_EQ(pages, 1) << "still on screen";
    EXPECT_EQ(script->only("display"), (Log{"display 0.5", "display 0.6", "display 0.7"}));
}

TEST_F(UITableViewTest, Reentry_ReloadFromInsideAPassRunsAfterIt) {
    int reloads = 0;
    script->onCell = [&reloads](const auto& table, const IndexPath& indexPath) {
        // The counter goes up each time row 0 is asked for, and just the first time triggers the
        // reload. Without that condition each pass would request another.
        if (indexPath.row == 0 && reloads++ == 0) table->reloadData();
    };
    load();
    EXPECT_EQ(reloads, 2) << "the deferred reload asked for row 0 again";
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(made, 10);
}

TEST_F(UITableViewTest, Reentry_EndlessReloadsFromTheDataSourceStop) {
    script->onCell = [](const auto& table, const IndexPath&) { table->reloadData(); };
    // Every cell request asks for another reload, so returning from this call at all is part of
    // the check: the table must cut the chain and still end with a full screen.
    load();
    EXPECT_EQ(table->visibleCells().size(), 10u);
}

TEST_F(UITableViewTest, DataSource_IsHeldWeakly) {
    load();
    // The fixture holds the one owning pointer, so expiry after the reset proves that the table
    // owns it neither as data source nor as delegate.
    std::weak_ptr<Script> weak = script;
    script.reset();
    EXPECT_TRUE(weak.expired());
    // With its source gone the table has to drop the old rows too, and not go on showing cells
    // nobody answers for.
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(UITableViewTest, SectionHeaders_TitleViewOrHeightDecide) {
    script->rows = {2, 2, 2};
    script->headerTitles[0] = "First";
    auto separator = kit::make<kit::UIView>(CGRect(0, 0, 320, 1));
    script->header = [&separator](int section) { return section == 1 ? separator : nullptr; };
    load();
    auto titled = std::dynamic_pointer_cast<kit::UITableViewHeaderFooterView>(table->headerView(0));
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->textLabel()->text(), "First");
    EXPECT_EQ(table->rectForHeader(0).height(), UITableView::defaultTitleHeight);
    EXPECT_EQ(table->headerView(1), separator);
    // The view keeps its own height of 1 and sits below the 28-point title and two rows of 44, at
    // 116. Section 2 adds nothing of its own, so its rows start at 116 + 1 + 88 = 205.
    EXPECT_EQ(separator->frame(), CGRect(0, 28 + 88, 320, 1));
    EXPECT_EQ(table->headerView(2), nullptr);
    EXPECT_EQ(table->rectForRow({2, 0}).minY(), 28 + 88 + 1 + 88) << "no title and no view: no header";
}

TEST_F(UITableViewTest, SectionHeaders_DequeuedCellAsHeaderIsNotPooled) {
    script->rows = {3, 3};
    std::vector<std::shared_ptr<kit::UIView>> headers;
    script->header = [this, &headers](int) {
        // This cell carries the reuse identifier of the row cells, so the table must tell by its
        // role, not by its identifier, that it does not belong in the pool.
        auto cell = table->dequeueReusableCell("cell");
        cell->setFrame({0, 0, 320, 30});
        headers.push_back(cell);
        return cell;
    };
    load();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(table->headerView(1), headers[1]);
    table->setContentOffset({0, 10000});
    // Two sections of three rows give the 6; the two header cells would have made it 8.
    EXPECT_EQ(table->pooledCellCount("cell"), 6u) << "only the row cells went back to the pool";
    EXPECT_EQ(table->headerView(1), nullptr) << "off screen";
}

TEST_F(UITableViewTest, TableHeaderAndFooter_PlaceRowsAndDecideTheFillerSeparators) {
    script->rows = {2};
    table->setTableHeaderView(kit::make<kit::UIView>(CGRect(0, 0, 100, 60)));
    load();
    // The width of 100 is stretched to the table's 320, while the height of 60 is kept and pushes
    // the first row down.
    EXPECT_EQ(table->tableHeaderView()->frame(), CGRect(0, 0, 320, 60));
    EXPECT_EQ(table->rectForRow({0, 0}).minY(), 60);

    EXPECT_TRUE(table->showsFillerSeparators()) << "no footer view";
    // The empty footer adds no height, 60 + 88 = 148, so its presence and not its size is what
    // turns the filler lines off.
    table->setTableFooterView(kit::make<kit::UIView>(CGRect::zero()));
    EXPECT_FALSE(table->showsFillerSeparators()) << "a zero-size footer is still a footer";
    EXPECT_EQ(table->contentSize().height, 60 + 88);
    table->setTableFooterView(nullptr);
    EXPECT_TRUE(table->showsFillerSeparators());
}

TEST_F(UITableViewTest, Swipe_OffersTheDelegatesActionsOrTheStandardDelete) {
    load();
    EXPECT_TRUE(table->simulateSwipeRow({0, 1}).empty()) << "rows cannot be edited by default";

    script->editable = true;
    auto actions = table->simulateSwipeRow({0, 1});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->title(), "Delete");
    // Performing the standard action ends in the data source's commit call, with 1 as the raw
    // value of the delete style.
    actions[0]->perform({0, 1});
    EXPECT_EQ(script->log, (Log{"commit 1 0.1"}));

    // Starts at a path no row can have, so the final comparison holds only if the handler ran.
    IndexPath seen{-1, -1};
    auto mine = kit::make<kit::UITableViewRowAction>(
        kit::UITableViewRowActionStyle::normal, "حذف",
        [&seen](const auto&, const IndexPath& indexPath) { seen = indexPath; });
    script->actions = Script::RowActions{mine};
    actions = table->simulateSwipeRow({0, 2});
    ASSERT_EQ(actions.size(), 1u);
    actions[0]->perform({0, 2});
    EXPECT_EQ(seen, (IndexPath{0, 2}));
}

TEST_F(UITableViewTest, Editing_ReachesCellsOnScreenAndCellsShownLater) {
    script->rows = {30};
    load();
    table->setEditing(true);
    EXPECT_TRUE(cellAt(0)->isEditing());
    table->setContentOffset({0, 440});
    // Row 15 was off screen when editing was switched on, so its cell must pick the state up when
    // it is shown.
    EXPECT_TRUE(cellAt(15)->isEditing());
    table->setEditing(false);
    EXPECT_FALSE(cellAt(15)->isEditing());
}

TEST_F(UITableViewTest, ScrollToRow_StopsAtTheEndOfTheContent) {
    script->rows = {20};
    load();
    table->scrollToRow({0, 5}, kit::UITableViewScrollPosition::top, false);
    EXPECT_EQ(table->contentOffset().y, 5 * 44);
    // Row 19 starts at 836, but the content is 880 high and the last full screen starts at 440.
    // The offset stops there, and the row is visible at the bottom instead of the top.
    table->scrollToRow({0, 19}, kit::UITableViewScrollPosition::top, false);
    EXPECT_EQ(table->contentOffset().y, 20 * 44 - 440);
    EXPECT_NE(table->cellForRow({0, 19}), nullptr);
}

}  // namespace
