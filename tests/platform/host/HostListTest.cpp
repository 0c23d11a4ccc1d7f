/*
 * Drives a forty-row table, and in one test a grid of tiles, with text commands and checks both
 * the outcome of each command and the state of the list afterwards. SetUp builds the screen inside
 * a navigation controller and a key window and pumps the run loop, so the first command meets a
 * list that is already loaded. Commands go in through run() or the session itself. Effects are
 * read back from the list's offset and visible rows, from the selections and pulls the screen
 * records, or from a new dump of the window.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewLayout.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIRefreshControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

namespace {

// A menu longer than the screen: forty rows, most of them below the visible part.
class LongMenuScreen : public kit::UIViewController,
                       public kit::UITableViewDataSource,
                       public kit::UITableViewDelegate {
  public:
    std::vector<int> chosen;
    std::shared_ptr<kit::UITableView> table;
    std::shared_ptr<kit::UIRefreshControl> refresh;
    int pulls = 0;

    static std::string title(int row) { return "صفحه " + std::to_string(row); }

    void viewDidLoad() override {
        table = kit::make<kit::UITableView>(view()->bounds());
        table->registerClass<kit::UITableViewCell>("row");
        table->setDataSource(sharedAs<LongMenuScreen>());
        table->setDelegate(sharedAs<LongMenuScreen>());
        view()->addSubview(table);
        refresh = kit::make<kit::UIRefreshControl>();
        // The name here and the one given to addTarget must stay the same string, since it is what
        // links the control's event to the counter.
        registerAction("LoadGrid", [this](const Sender&) { ++pulls; });
        refresh->addTarget(sharedAs<kit::Object>(), "LoadGrid", kit::UIControlEvents::valueChanged);
        // The control counts as the table's own because it is a subview of it; taking it out again
        // is how the test for a list without pull to refresh gets its list.
        table->addSubview(refresh);
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return kRows; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override {
        auto cell = tableView->dequeueReusableCell("row", indexPath);
        cell->textLabel()->setText(title(indexPath.row));
        return cell;
    }
    // Rows are appended rather than overwritten, so a command that selected twice would leave {35,
    // 35} and fail the comparison with {35}.
    void didSelectRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) override {
        chosen.push_back(indexPath.row);
    }

    // Has to stay larger than the number of rows that fit on screen, and the tests also use 35, 39
    // and 40 as literals, so change them together.
    static constexpr int kRows = 40;
};

class HostListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the screen and window are made, so they start from fresh platform
        // state.
        kit::testing::resetPlatform();
        screen = kit::make<LongMenuScreen>();
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(kit::make<kit::UINavigationController>(screen));
        window->makeKeyAndVisible();
        kit::RunLoop::main().pump();
    }

    std::string dump() { return kit::HostScreen::read(window).text(); }
    // Row 0 and the two-digit rows have titles that begin no other title, whereas the title of row
    // 3 also begins those of rows 30 to 39. Prefer the former in new checks.
    bool shows(int row) { return kit::HostScreen::read(window).showsText(LongMenuScreen::title(row)); }
    kit::HostSession::Outcome run(const std::string& line) { return session.executeLine(line).outcome; }

    std::shared_ptr<LongMenuScreen> screen;
    std::shared_ptr<kit::UIWindow> window;
    // Built with the fixture, before SetUp makes the window, so it is not given the window at
    // construction.
    kit::HostSession session{nullptr};
};

using Outcome = kit::HostSession::Outcome;

TEST_F(HostListTest, Dump_CountsTheRowsBelowTheLastVisibleOne) {
    const auto visible = screen->table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    ASSERT_LT(visible.size(), std::size_t(LongMenuScreen::kRows));
    // Holds only while the list is at its top, with no rows hidden above: if 12 rows were visible,
    // the dump would have to say 28 more rows.
    const int below = LongMenuScreen::kRows - static_cast<int>(visible.size());
    EXPECT_NE(dump().find("\u2026 " + std::to_string(below) + " more rows\n"), std::string::npos) << dump();
}

TEST_F(HostListTest, Select_OffScreenRow_ScrollsItIntoViewAndSelectsIt) {
    // Without this precondition the later check for row 35 would prove nothing about scrolling.
    ASSERT_FALSE(shows(35));
    EXPECT_EQ(run("select 0 35"), Outcome::ok);
    EXPECT_EQ(screen->chosen, std::vector<int>{35});
    EXPECT_TRUE(shows(35));
    EXPECT_FALSE(shows(0));
    // With a single number the command takes it as the row. Rows run from 0 to 39, so 40 is the
    // first one out of range.
    EXPECT_EQ(run("select 40"), Outcome::error);  // a row that does not exist is still refused
}

TEST_F(HostListTest, Tap_TextOfAnOffScreenRow_ScrollsToItAndTapsIt) {
    ASSERT_FALSE(shows(39));
    EXPECT_EQ(run("tap \"" + LongMenuScreen::title(39) + "\""), Outcome::ok);
    EXPECT_EQ(screen->chosen, std::vector<int>{39});
    // The search text leaves off the plural ending so that it would catch a count of one as well.
    EXPECT_EQ(dump().find("more row"), std::string::npos) << dump();  // the last row is on screen
    // Text that no row shows leaves the list where it was.
    const auto offset = screen->table->contentOffset();
    EXPECT_EQ(run("tap \"ناپیدا\""), Outcome::error);
    // The offset was taken after the jump to row 39, so a failed search that ended back at the top
    // would be noticed too.
    EXPECT_EQ(screen->table->contentOffset(), offset);
}

TEST_F(HostListTest, Scroll_MovesByPagesOrRowsAndStopsAtTheEnds) {
    EXPECT_EQ(run("scroll up"), Outcome::error);  // already at the top
    EXPECT_EQ(run("scroll down 3"), Outcome::ok);
    EXPECT_EQ(screen->table->indexPathsForVisibleRows().front(), kit::IndexPath::forRow(3, 0));
    const auto firstAfterRows = screen->table->indexPathsForVisibleRows().front();
    EXPECT_EQ(run("scroll DOWN"), Outcome::ok);
    // A page must be more than three rows: the top row was 3, so it now has to be past 6.
    EXPECT_GT(screen->table->indexPathsForVisibleRows().front().row, firstAfterRows.row + 3);
    // The command runs in the loop condition, so the body is empty. The first refusal ends the
    // loop, and the limit of ten keeps it finite if no refusal comes.
    for (int i = 0; i < 10 && run("scroll down") == Outcome::ok; ++i) {
    }
    EXPECT_TRUE(shows(LongMenuScreen::kRows - 1));
    EXPECT_EQ(run("scroll down"), Outcome::error);  // already at the end
    // A count beyond the start is cut short and still succeeds, because the list did move; only a
    // scroll that cannot move at all is an error.
    EXPECT_EQ(run("scroll up 100"), Outcome::ok);
    EXPECT_TRUE(shows(0));
}

TEST_F(HostListTest, Scroll_BareNumber_BringsThatManyLaterRowsOnScreen) {
    const int lastShown = screen->table->indexPathsForVisibleRows().back().row;
    EXPECT_EQ(run("scroll 3"), Outcome::ok);
    EXPECT_EQ(screen->table->indexPathsForVisibleRows().front(), kit::IndexPath::forRow(3, 0));
    // Top and bottom move together: if rows 0 to 11 were visible, row 3 is now first and row 14 is
    // on screen.
    EXPECT_TRUE(shows(lastShown + 3));
    EXPECT_EQ(run("scroll 100"), Outcome::ok);
    EXPECT_TRUE(shows(LongMenuScreen::kRows - 1));
    EXPECT_EQ(run("scroll 1"), Outcome::error);  // already at the end
}

TEST_F(HostListTest, Pull_FiresTheRefreshOnceAndIsRefusedWhileItRuns) {
    EXPECT_EQ(run("pull"), Outcome::ok);
    EXPECT_EQ(screen->pulls, 1);
    EXPECT_TRUE(screen->refresh->isRefreshing());
    EXPECT_EQ(run("pull"), Outcome::error);  // still refreshing
    EXPECT_EQ(screen->pulls, 1);
    // The registered action only counts, so the refresh keeps running until it is ended here.
    screen->refresh->endRefreshing();
    EXPECT_EQ(run("pull"), Outcome::ok);
    EXPECT_EQ(screen->pulls, 2);
}

TEST_F(HostListTest, Pull_ListWithoutRefreshControl_IsRefused) {
    screen->refresh->removeFromSuperview();
    auto result = session.executeLine("pull");
    EXPECT_EQ(result.outcome, Outcome::error);
    EXPECT_EQ(result.message, "this list has no pull to refresh");
}

// A catalogue grid: tiles two to a line, more lines than the screen holds.
class GridSource : public kit::UICollectionViewDataSource {
  public:
    int numberOfItems(const std::shared_ptr<kit::UICollectionView>&, int) override { return 20; }
    std::shared_ptr<kit::UICollectionViewCell> cellForItem(const std::shared_ptr<kit::UICollectionView>& view,
                                                           const kit::IndexPath& indexPath) override {
        return view->dequeueReusableCell("tile", indexPath);
    }
};

TEST_F(HostListTest, Scroll_Grid_MovesByLinesOfTiles) {
    auto layout = kit::make<kit::UICollectionViewFlowLayout>();
    // Two tiles take 360 points of a line and a third would need 540.
    layout->setItemSize({180, 200});
    // With no spacing each line is exactly 200 points high, which makes the expected offsets plain
    // multiples: 200, then 200 + 400 = 600, then 600 - 200 = 400.
    layout->setMinimumLineSpacing(0);
    auto grid = kit::make<kit::UICollectionView>(screen->view()->bounds(), layout);
    grid->registerClass<kit::UICollectionViewCell>("tile");
    auto source = std::make_shared<GridSource>();
    grid->setDataSource(source);
    // The table goes away so that the grid is the list the scroll commands act on.
    screen->table->removeFromSuperview();
    screen->view()->addSubview(grid);
    grid->reloadData();
    // The run loop is not pumped again in this test, so layout is forced before the first scroll.
    grid->layoutIfNeeded();
    // One line down: the second line of tiles (items 2 and 3) on top.
    EXPECT_EQ(run("scroll down 1"), Outcome::ok);
    EXPECT_EQ(grid->contentOffset().y, 200);
    EXPECT_EQ(run("scroll down 2"), Outcome::ok);
    EXPECT_EQ(grid->contentOffset().y, 600);
    EXPECT_EQ(run("scroll up 1"), Outcome::ok);
    EXPECT_EQ(grid->contentOffset().y, 400);
}

}  // namespace
