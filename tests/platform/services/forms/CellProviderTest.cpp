/*
 * Checks two ways for a row to get its cell: from a registered nib and from a maker function given
 * in code. For the nib, the row names it, the nib's first function builds a cell holding a button,
 * and its second connects that button to the cell's outlet. The cell's own steps and the row's
 * hooks write to one log inside the cell, which shows the order they run in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIButton.h"
#include "uikit/UINib.h"
#include "uikit/UIWindow.h"

namespace {

enum class Day { monday, tuesday };

// Ticked days; the type has no equality.
struct Days {
    std::set<Day> ticked;
};

// A cell laid out in a nib, with one outlet, over a value without equality.
class DaysCell : public kit::Cell<Days> {
  public:
    using Cell::Cell;
    // Filled by the nib's second function. update() uses it without a null check, so a cell made
    // directly needs it set before its first refresh.
    std::shared_ptr<kit::UIButton> mondayButton;
    std::vector<std::string> log;

    void setup() override {
        Cell::setup();
        setHeight(60);
        log.push_back("setup");
    }
    void update() override {
        Cell::update();
        // No row, an empty row and a value without Monday all leave the button unselected.
        auto value = row() ? row()->value() : std::nullopt;
        mondayButton->setSelected(value && value->ticked.count(Day::monday));
        log.push_back("update");
    }
};

class DaysRow final : public kit::TypedRow<DaysRow, DaysCell> {
  public:
    explicit DaysRow(std::optional<std::string> tag = std::nullopt, Build build = {})
        : TypedRow(std::move(tag), std::move(build)) {
        setCellProvider(kit::CellProvider<DaysCell>::fromNib("FormDaysCellTest"));
        setDisplayValueFor({});
    }
};

void registerNibOnce() {
    // A repeated call finds the name taken and keeps the first registration.
    if (kit::UINib::exists("FormDaysCellTest")) return;
    kit::UINib::registerNib(
        "FormDaysCellTest",
        {[](const std::shared_ptr<kit::Object>&) {
             auto cell = kit::make<DaysCell>(kit::UITableViewCellStyle::default_, "FormDaysCellTest");
             auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, 40, 40});
             cell->contentView()->addSubview(button);
             return kit::NibContents::Objects{cell};
         },
         [](const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
             // Both look-ups go by position: the cell must be the first object returned above, and
             // the button the first subview of its content view. Otherwise the casts can give
             // null.
             auto cell = std::dynamic_pointer_cast<DaysCell>(objects.front());
             cell->mondayButton =
                 std::dynamic_pointer_cast<kit::UIButton>(cell->contentView()->subviews().front());
         }});
}

TEST(CellProviderTest, NibCell_IsMadeOnceWithItsOutletsAndRunsItsOwnStepsBeforeTheRowsHooks) {
    kit::testing::resetPlatform();
    registerNibOnce();
    auto screen = kit::make<kit::FormViewController>();
    auto section = kit::make<kit::Section>();
    screen->form()->append(section);
    auto row = kit::make<DaysRow>("days", [](DaysRow& made) { made.setValue(Days{{Day::monday}}); });
    // Points into the cell's log once the setup hook has run, so a non-null pointer after the
    // append proves that the hook ran. The row keeps the cell, and with it the log, alive.
    std::vector<std::string>* log = nullptr;
    row->cellSetup([&](const auto& cell, const auto&) {
        log = &cell->log;
        cell->log.push_back("hook setup");
    });
    row->cellUpdate([](const auto& cell, const auto&) { cell->log.push_back("hook update"); });
    section->append(row);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(row->cell()->mondayButton, nullptr);

    auto window = kit::make<kit::UIWindow>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // The 60 comes from setHeight() in the cell's setup step.
    EXPECT_EQ(screen->tableView()->rectForRow(kit::IndexPath::forRow(0, 0)).size.height, 60);
    EXPECT_TRUE(row->cell()->mondayButton->isSelected());
    ASSERT_GE(log->size(), 4u);
    // Only the first four lines are compared, because layout may refresh the cell more than once.
    EXPECT_EQ(std::vector<std::string>(log->begin(), log->begin() + 4),
              (std::vector<std::string>{"setup", "hook setup", "update", "hook update"}));
    EXPECT_EQ(row->cellProvider().nibName(), "FormDaysCellTest");

    // Without equality every assignment counts as a change.
    int changes = 0;
    row->onChange([&](const auto&) { ++changes; });
    row->setValue(Days{{Day::monday}});
    EXPECT_EQ(changes, 1);
}

TEST(CellProviderTest, InCode_UsesTheGivenMaker) {
    kit::testing::resetPlatform();
    auto row = kit::make<kit::LabelRow>("label");
    row->setCellProvider(kit::CellProvider<kit::LabelCell>::inCode(
        [] { return kit::make<kit::LabelCell>(kit::UITableViewCellStyle::subtitle, std::nullopt); }));
    // The subtitle style marks the cell as coming from the maker above, which has to be set before
    // cell() is first asked for.
    EXPECT_EQ(row->cell()->style(), kit::UITableViewCellStyle::subtitle);
}

}  // namespace
