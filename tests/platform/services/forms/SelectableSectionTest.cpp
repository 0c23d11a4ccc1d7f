/*
 * Checks how a selectable section turns taps on its rows into values. Each row carries a
 * selectable value; a selected row holds it as its value and a deselected row holds none. The
 * section's selection type and deselection setting decide what a tap does to the tapped row and to
 * the others. The cell shows a check mark whenever its row has a value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

class CheckCell : public kit::Cell<int> {
  public:
    using Cell::Cell;
    // The base update runs first so that the accessory set here is the one that stays. A cell
    // without a row shows no mark.
    void update() override {
        Cell::update();
        setAccessoryType(row() && row()->hasValue() ? kit::UITableViewCellAccessoryType::checkmark
                                                    : kit::UITableViewCellAccessoryType::none);
    }
};

class CheckRow final : public kit::TypedRow<CheckRow, CheckCell>, public kit::SelectableRowType<int> {
  public:
    using TypedRow::TypedRow;
};

// Gives one character per row for single-digit values: rows 1 and 3 selected out of three read
// "1-3".
std::string ticks(const std::vector<std::shared_ptr<CheckRow>>& rows) {
    std::string shown;
    for (const auto& row : rows) shown += row->hasValue() ? std::to_string(*row->value()) : "-";
    return shown;
}

TEST(SelectableSectionTest, Taps_SetOrClearValuesBySelectionType) {
    struct Case {
        kit::SelectionType type;
        kit::Deselection deselection;
        std::vector<int> taps;
        std::string expected;
    };
    using kit::Deselection;
    using kit::SelectionType;
    // Taps are row indexes from 0, while the values start at 1, so tapping {0, 2} selects values 1
    // and 3. In single selection the second tap clears the first, giving "--3". A repeated tap
    // clears its row only when deselection is enabled.
    const Case cases[] = {
        {SelectionType::singleSelection, Deselection::enabled, {0}, "1--"},
        {SelectionType::singleSelection, Deselection::enabled, {0, 2}, "--3"},
        {SelectionType::singleSelection, Deselection::enabled, {2, 2}, "---"},
        {SelectionType::singleSelection, Deselection::disabled, {2, 2}, "--3"},
        {SelectionType::multipleSelection, Deselection::enabled, {0, 2}, "1-3"},
        {SelectionType::multipleSelection, Deselection::enabled, {0, 2, 0}, "--3"},
    };
    for (const auto& c : cases) {
        // There is no fixture here, so each case resets the platform before building its own form.
        kit::testing::resetPlatform();
        auto screen = kit::make<kit::FormViewController>();
        auto section = kit::make<kit::SelectableSection<int>>(c.type, c.deselection);
        screen->form()->append(section);
        std::vector<std::shared_ptr<CheckRow>> rows;
        for (int option = 1; option <= 3; ++option) {
            auto row = kit::make<CheckRow>(std::nullopt,
                                           [option](CheckRow& made) { made.setSelectableValue(option); });
            section->append(row);
            rows.push_back(row);
        }
        for (int tap : c.taps) rows[static_cast<std::size_t>(tap)]->didSelect();
        EXPECT_EQ(ticks(rows), c.expected);
        // The characters other than dashes are the selected rows, which holds because each value
        // prints as one digit.
        EXPECT_EQ(section->selectedRows().size(),
                  static_cast<std::size_t>(std::count_if(c.expected.begin(), c.expected.end(),
                                                         [](char shown) { return shown != '-'; })));
    }
}

TEST(SelectableSectionTest, SelectionHappensBeforeTheCellHearsTheTap) {
    kit::testing::resetPlatform();
    auto screen = kit::make<kit::FormViewController>();
    auto section = kit::make<kit::SelectableSection<int>>();
    screen->form()->append(section);
    auto row = kit::make<CheckRow>(std::nullopt, [](CheckRow& made) { made.setSelectableValue(5); });
    std::optional<int> seen;
    // The handler reads the value during the tap. Had the section set it afterwards, nothing would
    // have been seen instead of 5.
    row->onCellSelection([&](const auto&, const auto& tapped) { seen = tapped->value(); });
    section->append(row);
    row->didSelect();
    EXPECT_EQ(seen, 5);
}

}  // namespace
