/*
 * Tests a row that opens a picker wheel as an extra table row beneath itself. The fixture shows a
 * form with the picker row first and a text row after it, so opening the wheel moves the text row
 * down by one. A tap or expand() opens the wheel, and a choice made there goes into the row's
 * value and detail text. The row's change hook records each new value in a list that the tests
 * compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

class PickerInlineRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<kit::FormViewController>();
        section = kit::make<kit::Section>();
        screen->form()->append(section);
        picker = kit::make<kit::PickerInlineRow>("province", [](kit::PickerInlineRow& row) {
            row.setTitle("Province");
            row.setOptions({"Tehran", "Fars", "Gilan"});
            row.setValue(std::string("Tehran"));
        });
        // Attached after the build step has set "Tehran", so that value is not recorded.
        picker->onChange([this](const auto& row) { changes.push_back(row->value().value_or("<none>")); });
        section->append(picker);
        section->append(kit::make<kit::TextRow>("after"));
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    std::shared_ptr<kit::UITableView> table() { return screen->tableView(); }

    // Declared first and so destroyed last, after the row whose hook writes to it.
    std::vector<std::string> changes;
    std::shared_ptr<kit::FormViewController> screen;
    std::shared_ptr<kit::Section> section;
    std::shared_ptr<kit::PickerInlineRow> picker;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(PickerInlineRowTest, BuildValue_ShowsInTheDetailWithoutAChange) {
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(picker->cell()->detailTextLabel()->text(), "Tehran");
    EXPECT_EQ(picker->cell()->textLabel()->text(), "Province");
}

TEST_F(PickerInlineRowTest, Tap_OpensTheWheelUnderTheRowAndASecondTapClosesIt) {
    ASSERT_FALSE(table()->simulateTapRow(kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(picker->isExpanded());
    // Two form rows and the wheel make 3.
    EXPECT_EQ(table()->numberOfRows(0), 3);
    auto wheel =
        std::dynamic_pointer_cast<kit::PickerCell>(table()->cellForRow(kit::IndexPath::forRow(1, 0)));
    ASSERT_NE(wheel, nullptr);
    // The wheel opens on the row's current value: "Tehran" is option 0.
    EXPECT_EQ(wheel->picker()->selectedRow(0), 0);
    // The wheel is not one of the form's rows: look-ups and validation do not see it.
    EXPECT_EQ(screen->form()->allRows().size(), 2u);
    // Index paths do count the wheel: this row moves from 1 to 2 while the form still has two
    // rows.
    EXPECT_EQ(screen->form()->rowBy("after")->indexPath(), kit::IndexPath::forRow(2, 0));

    ASSERT_FALSE(table()->simulateTapRow(kit::IndexPath::forRow(0, 0)));
    EXPECT_FALSE(picker->isExpanded());
    EXPECT_EQ(table()->numberOfRows(0), 2);
}

TEST_F(PickerInlineRowTest, ChoosingOnTheWheel_SetsTheValueAndShowsItAtOnce) {
    picker->expand();
    auto wheel = picker->inlineRow()->cell();
    // Index 2 is "Gilan". A choice on the wheel refreshes the detail text itself, unlike
    // setValue() from code.
    ASSERT_FALSE(wheel->picker()->simulateSelect(2));
    EXPECT_EQ(picker->value(), "Gilan");
    EXPECT_EQ(picker->cell()->detailTextLabel()->text(), "Gilan");
    // Choosing the same option again is no change, so the list keeps a single entry.
    ASSERT_FALSE(wheel->picker()->simulateSelect(2));
    EXPECT_EQ(changes, (std::vector<std::string>{"Gilan"}));
}

TEST_F(PickerInlineRowTest, ProgramSetValue_NotAmongTheOptionsIsKeptAndWaitsForARefresh) {
    // The value is not checked against the options. The detail text still shows "Tehran" until
    // updateCell() is called.
    picker->setValue(std::string("Qom"));
    EXPECT_EQ(picker->value(), "Qom");
    EXPECT_EQ(picker->cell()->detailTextLabel()->text(), "Tehran");
    picker->updateCell();
    EXPECT_EQ(picker->cell()->detailTextLabel()->text(), "Qom");
    // With no options the wheel still opens, with zero rows, although the row holds a value.
    picker->setOptions({});
    picker->expand();
    EXPECT_EQ(picker->inlineRow()->cell()->picker()->numberOfRows(0), 0);
}

TEST_F(PickerInlineRowTest, DisabledOrHiddenRow_DoesNotOpen) {
    picker->setDisabled(true);
    picker->didSelect();
    EXPECT_FALSE(picker->isExpanded());
    // Enabled again first, so that only the hidden state can stop expand() below.
    picker->setDisabled(false);
    picker->setHidden(true);
    picker->expand();
    EXPECT_FALSE(picker->isExpanded());
}

}  // namespace
