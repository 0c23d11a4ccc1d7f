/*
 * Checks the selection, titles and refusals of a control with two segments. The fixture counts
 * valueChanged through an action on a plain Object, which tells a user's selection from one made
 * in code. Indexes start at zero, and one past the end gives no selection, no title or a refusal,
 * depending on the call.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UISegmentedControl.h"

namespace {

using kit::UISegmentedControl;

class UISegmentedControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        control = kit::make<UISegmentedControl>(std::vector<std::string>{"ورود", "ثبت نام"});
        owner = std::make_shared<kit::Object>();
        owner->registerAction("segmentChanged:", [this](const kit::Object::Sender&) { ++changes; });
        control->addTarget(owner, "segmentChanged:", kit::UIControlEvents::valueChanged);
    }
    std::shared_ptr<UISegmentedControl> control;
    std::shared_ptr<kit::Object> owner;
    int changes = 0;
};

TEST_F(UISegmentedControlTest, SelectingInCode_SendsNoEvent_ATapDoes) {
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
    control->setSelectedSegmentIndex(1);
    EXPECT_EQ(changes, 0);
    // The selection moves from 1 to 0, so the tap makes a real change for the event to report.
    EXPECT_EQ(control->simulateSelect(0), std::nullopt);
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(changes, 1);
    // 5 is outside 0 to 1, and the selection is dropped, neither clamped to 1 nor left at 0.
    control->setSelectedSegmentIndex(5);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
}

TEST_F(UISegmentedControlTest, Titles_SetPerSegment) {
    EXPECT_EQ(control->numberOfSegments(), 2);
    control->setTitle("خروج", 1);
    EXPECT_EQ(control->titleForSegment(1), "خروج");
    EXPECT_EQ(control->titleForSegment(2), std::nullopt);
    control->insertSegment("اول", 0);
    EXPECT_EQ(control->titleForSegment(0), "اول");
}

TEST_F(UISegmentedControlTest, Tap_OnADisabledSegment_IsRefused) {
    control->setEnabled(false, 1);
    // Segment 1 exists but is off, while 3 lies past the last index; the reasons differ, and
    // neither tap raises changes.
    EXPECT_EQ(control->simulateSelect(1), "segment disabled");
    EXPECT_EQ(control->simulateSelect(3), "no such segment");
    EXPECT_EQ(changes, 0);
}

}  // namespace
