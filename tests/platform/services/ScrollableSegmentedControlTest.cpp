/*
 * Tests a segmented control whose segments can run past its width and scroll. The fixture owns one
 * control, 300 wide, and records each index its change handler reports. Tests call `setUpItems`
 * first, because the segment buttons come from the items given there. After that they select by
 * code or by tap and compare the stored index, the reported ones and the look of the buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/ScrollableSegmentedControl.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace {

using kit::ScrollableSegmentedControl;
using kit::SegmentedControlOptions;
using kit::SegmentItem;
using kit::SegmentStyle;

class ScrollableSegmentedControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // The control passes itself as the sender, which is checked on each report, so a test that
        // only reads `heard` still covers it.
        control->onValueChanged = [this](const std::shared_ptr<ScrollableSegmentedControl>& sender,
                                         int index) {
            EXPECT_EQ(sender, control);
            heard.push_back(index);
        };
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Titles count from 1 while indexes count from 0, so the button at index 4 reads "دسته 5". The
    // null second member leaves the item without an image.
    void setUpItems(int count, SegmentedControlOptions options = {}) {
        std::vector<SegmentItem> items;
        for (int i = 0; i < count; ++i) items.push_back({"دسته " + std::to_string(i + 1), nullptr});
        control->setup(std::move(items), SegmentStyle::text, std::move(options));
    }

    std::shared_ptr<ScrollableSegmentedControl> control =
        kit::make<ScrollableSegmentedControl>(kit::CGRect{0, 0, 300, 44});
    std::vector<int> heard;
};

TEST_F(ScrollableSegmentedControlTest, Setup_KeepsItemsStyleAndOptionsAndSelectsNoneSilently) {
    SegmentedControlOptions options;
    options.visibleItems = 3;
    options.scrolling = kit::SegmentScrolling::on;
    options.indicatorHeight = 3;
    options.horizontalSeparator = kit::SegmentSeparatorKind::top;
    options.horizontalSeparatorHeight = 2;
    options.verticalSeparatorHeightRatio = 1;
    options.numberOfLines = 2;
    options.animationDuration = 0.3;
    setUpItems(5, options);

    EXPECT_EQ(control->numberOfSegments(), 5);
    EXPECT_EQ(control->style(), SegmentStyle::text);
    EXPECT_EQ(control->options().visibleItems, 3);
    EXPECT_EQ(control->options().indicatorHeight, 3);
    EXPECT_EQ(control->options().horizontalSeparator, kit::SegmentSeparatorKind::top);
    EXPECT_EQ(control->selectedIndex(), ScrollableSegmentedControl::noSegment);
    // Setting up leaves nothing selected and must not report that as a change.
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(control->segmentButtons().size(), 5u);
    EXPECT_EQ(control->segmentButtons()[4]->currentTitle(), "دسته 5");
    EXPECT_EQ(control->segmentButtons()[0]->titleLabel()->numberOfLines(), 2);
    // Three share the width; the other two lie past it and scroll into view.
    EXPECT_DOUBLE_EQ(control->segmentButtons()[1]->frame().origin.x, 100);
    EXPECT_DOUBLE_EQ(control->strip()->contentSize().width, 500);
    EXPECT_TRUE(control->strip()->isScrollEnabled());
}

TEST_F(ScrollableSegmentedControlTest, SetSelectedIndex_ReportsEveryChangeByCodeOrTap) {
    setUpItems(4);
    struct Step {
        const char* how;
        int index;
        int stored;
    };
    // Selecting 3 twice is reported twice, so a handler can't assume that the index differs from
    // the last one. Index 9 is past the four segments; it is stored and reported as -1, which
    // clears the selection.
    const Step steps[] = {
        {"code", 0, 0}, {"code", 3, 3}, {"code", 3, 3}, {"tap", 1, 1}, {"code", 9, -1}, {"code", -1, -1},
    };
    std::vector<int> expected;
    for (const auto& step : steps) {
        if (std::string(step.how) == "tap") {
            EXPECT_EQ(control->segmentButtons()[static_cast<std::size_t>(step.index)]->simulateTap(),
                      std::nullopt);
        } else {
            control->setSelectedIndex(step.index);
        }
        EXPECT_EQ(control->selectedIndex(), step.stored) << step.how << " " << step.index;
        // The stored index is expected, not the requested one: 9 is heard as -1.
        expected.push_back(step.stored);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(ScrollableSegmentedControlTest, SimulateTap_OutsideTheSegments_IsRefusedWithoutEvent) {
    setUpItems(2);
    // A refused tap returns a reason instead of `nullopt`. Two segments allow 0 and 1, so 2 is the
    // first index out of range. Unlike setting such an index by code, the tap reports nothing.
    EXPECT_NE(control->simulateTap(2), std::nullopt);
    EXPECT_NE(control->simulateTap(-1), std::nullopt);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScrollableSegmentedControlTest, SelectedSegment_TakesTheSelectedLook) {
    SegmentedControlOptions options;
    // The two states get different colours, so the checks below can tell which set of attributes a
    // button uses.
    options.normal.titleColor = kit::UIColor::gray();
    options.selected.titleColor = kit::UIColor::red();
    setUpItems(3, options);
    control->setSelectedIndex(2);
    const auto& buttons = control->segmentButtons();
    EXPECT_TRUE(buttons[2]->isSelected());
    EXPECT_FALSE(buttons[0]->isSelected());
    EXPECT_EQ(buttons[2]->currentTitleColor(), kit::UIColor::red());
    EXPECT_EQ(buttons[0]->currentTitleColor(), kit::UIColor::gray());
}

}  // namespace
