/*
 * Exercises a table view controller that is data source and delegate of its own table. Cells
 * handed over as static sections answer the table's questions unless a subclass overrides them,
 * and a subclass can mix both by forwarding the sections it does not manage. The static sections
 * are set before the table is laid out, so the first pass already sees them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UITableViewController.h"

namespace {

using kit::CGRect;
using kit::IndexPath;
using kit::UITableView;
using kit::UITableViewCell;
using Table = std::shared_ptr<UITableView>;

// Gives the cell a frame up front, because a static row takes its height from the one its cell was
// built with.
std::shared_ptr<UITableViewCell> builtCell(kit::CGFloat height) {
    auto cell = kit::make<UITableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, 375, height});
    return cell;
}

// Manages section 1 itself and leaves the scene's static sections to the base.
class ProductPage : public kit::UITableViewController {
  public:
    using UITableViewController::UITableViewController;

    // The three overrides must agree on which section is theirs. If one forwarded section 1, the
    // base would answer from the empty static section there while the others still described three
    // rows.
    int numberOfRows(const Table& table, int section) override {
        return section == 1 ? 3 : UITableViewController::numberOfRows(table, section);
    }
    std::shared_ptr<UITableViewCell> cellForRow(const Table& table, const IndexPath& indexPath) override {
        if (indexPath.section != 1) return UITableViewController::cellForRow(table, indexPath);
        return kit::make<UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
    }
    std::optional<kit::CGFloat> heightForRow(const Table& table, const IndexPath& indexPath) override {
        if (indexPath.section == 1) return 50;
        return UITableViewController::heightForRow(table, indexPath);
    }
};

class UITableViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITableViewControllerTest, View_IsAScreenSizedTableWiredToTheScreen) {
    auto screen = kit::make<kit::UITableViewController>(kit::UITableViewStyle::grouped);
    auto table = screen->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, screen->view());
    EXPECT_EQ(table->frame(), CGRect(0, 0, 375, 667));
    EXPECT_EQ(table->style(), kit::UITableViewStyle::grouped);
    // Both roles are compared with the controller itself, so no separate adapter object may stand
    // between table and screen.
    EXPECT_EQ(table->dataSource(), screen);
    EXPECT_EQ(table->delegate(), screen);
}

TEST_F(UITableViewControllerTest, StaticTable_BaseAnswersForTheSectionsTheSubclassLeavesAlone) {
    auto head = builtCell(120);
    auto price = builtCell(80);
    auto description = builtCell(60);
    auto screen = kit::make<ProductPage>();
    // The empty middle entry holds the place of section 1, which the subclass fills. Without it
    // the description would move to index 1 and be hidden behind the subclass's rows.
    screen->setStaticSections(
        {{"Head", std::nullopt, {head, price}}, {}, {std::nullopt, std::nullopt, {description}}});
    auto table = screen->tableView();
    table->layoutIfNeeded();
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(table->numberOfRows(1), 3);
    EXPECT_EQ(table->cellForRow({0, 1}), price);
    EXPECT_EQ(table->cellForRow({2, 0}), description);
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 120) << "a static row is as high as its cell was built";
    // The offset adds the 28-point title of section 0, its static rows of 120 + 80, and three rows
    // of 50 from the subclass. Sections 1 and 2 have no title and so add no header.
    EXPECT_EQ(table->rectForRow({2, 0}), CGRect(0, 28 + 200 + 150, 375, 60));
}

TEST_F(UITableViewControllerTest, ViewWillAppear_ClearsTheSelectionUnlessToldNot) {
    auto screen = kit::make<kit::UITableViewController>();
    screen->setStaticSections({{std::nullopt, std::nullopt, {builtCell(44), builtCell(44)}}});
    auto table = screen->tableView();
    table->layoutIfNeeded();
    table->selectRow(IndexPath{0, 1}, false, kit::UITableViewScrollPosition::none);
    // The same selection serves both halves, so the kept case has to run before the one that
    // clears it.
    screen->setClearsSelectionOnViewWillAppear(false);
    screen->viewWillAppear(false);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
    screen->setClearsSelectionOnViewWillAppear(true);
    screen->viewWillAppear(false);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

}  // namespace
