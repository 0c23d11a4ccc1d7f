/*
 * Checks how a picker view keeps its selected row within the rows its data source offers.
 * Selecting in code and picking as a shopper are separate paths: the first clamps the row and
 * stays silent, the second refuses a bad row and tells the delegate. One object serves as both
 * data source and delegate, and changing its count changes what the next reload sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "uikit/UIPickerView.h"

namespace {

using kit::UIPickerView;

// The quantity chooser's wheel: 1 … count.
class Quantities : public kit::UIPickerViewDataSource, public kit::UIPickerViewDelegate {
  public:
    int count = 5;
    std::vector<int> picked;
    int numberOfComponents(const std::shared_ptr<UIPickerView>&) override { return 1; }
    int numberOfRowsInComponent(const std::shared_ptr<UIPickerView>&, int) override { return count; }
    std::optional<std::string> titleForRow(const std::shared_ptr<UIPickerView>&, int row, int) override {
        // Rows count from zero while quantities start at one, so row 2 reads as 3.
        return std::to_string(row + 1);
    }
    void didSelectRow(const std::shared_ptr<UIPickerView>&, int row, int) override { picked.push_back(row); }
};

class UIPickerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        picker = kit::make<UIPickerView>();
        rows = std::make_shared<Quantities>();
        picker->setDataSource(rows);
        picker->setDelegate(rows);
    }
    std::shared_ptr<UIPickerView> picker;
    std::shared_ptr<Quantities> rows;
};

TEST_F(UIPickerViewTest, SelectRow_InCode_IsClampedAndTellsNoOne) {
    picker->selectRow(3, 0, true);
    EXPECT_EQ(picker->selectedRow(0), 3);
    // With five rows the last index is 4, so 99 becomes 4, and -2 becomes 0 below.
    picker->selectRow(99, 0);
    EXPECT_EQ(picker->selectedRow(0), 4);
    picker->selectRow(-2, 0);
    EXPECT_EQ(picker->selectedRow(0), 0);
    EXPECT_TRUE(rows->picked.empty());
    EXPECT_EQ(picker->selectedRow(7), -1) << "no such wheel";
}

TEST_F(UIPickerViewTest, ShopperPick_SelectsAndTellsTheDelegate) {
    EXPECT_EQ(picker->simulateSelect(2), std::nullopt);
    EXPECT_EQ(picker->selectedRow(0), 2);
    EXPECT_EQ(picker->title(2, 0), "3");
    EXPECT_EQ(rows->picked, std::vector<int>{2});
    // Unlike selectRow, a pick beyond the last row is rejected, not clamped.
    EXPECT_EQ(picker->simulateSelect(5), "no such row");
}

TEST_F(UIPickerViewTest, Reload_WithFewerRows_PullsTheSelectionIn) {
    picker->selectRow(4, 0);
    rows->count = 2;
    picker->reloadAllComponents();
    // Row 4 is gone when two rows remain, so the selection moves to the last one, 1. With no rows
    // at all it becomes -1.
    EXPECT_EQ(picker->selectedRow(0), 1);
    rows->count = 0;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(0), -1);
}

TEST_F(UIPickerViewTest, SourceGone_ReadsAsEmpty) {
    // The picker does not own its source, so dropping the fixture's reference destroys it. The
    // picker must then report no components and refuse picks.
    rows.reset();
    EXPECT_EQ(picker->numberOfComponents(), 0);
    EXPECT_EQ(picker->simulateSelect(0), "no such row");
}

}  // namespace
