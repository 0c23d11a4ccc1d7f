/*
 * These tests drive the week day row of a form by tapping the buttons in its cell and reading back
 * the row's value and the buttons' look. The fixture's append() places a row in a section of a
 * live form and refreshes its cell, and tap() sends the touch event a user would cause. A tap
 * changes the row's value at once if it has a set, while updateCell() carries the row's value and
 * disabled state back to the buttons.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/WeekDayRow.h"
#include "uikit/TextMetrics.h"

namespace {

using app::WeekDay;

class WeekDayRowTest : public ::testing::Test {
  protected:
    // An empty optional and an empty set are different starting points: the first has no set to
    // change, the second is a set without days. The closing updateCell() brings the cell in line
    // with the value before a test looks at it.
    std::shared_ptr<app::WeekDayRow> append(std::optional<std::set<WeekDay>> value) {
        auto row = kit::make<app::WeekDayRow>("days", [value](app::WeekDayRow& made) {
            made.setTitle("روزها");
            made.setValue(value);
        });
        auto section = kit::make<kit::Section>();
        form_->append(section);
        section->append(row);
        row->updateCell();
        return row;
    }
    // The cell must still be alive, since the locked pointer is used without a check.
    static void tap(const std::weak_ptr<kit::UIButton>& button) {
        button.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    }

    // Members are built in this order and destroyed in reverse, so the stage exists before the
    // form and outlasts it.
    formtest::FormStage stage_;
    std::shared_ptr<kit::Form> form_ = kit::make<kit::Form>();
};

TEST_F(WeekDayRowTest, Tap_EmptySet_TicksAndUnticksTheDay) {
    auto row = append(std::set<WeekDay>{});
    auto cell = row->cell();
    tap(cell->mondayButton);
    EXPECT_EQ(row->value(), (std::set<WeekDay>{WeekDay::monday}));
    EXPECT_EQ(cell->mondayButton.lock()->currentImage(), kit::UIImage::named("checkedDay"));
    tap(cell->mondayButton);
    EXPECT_EQ(row->value(), std::set<WeekDay>{});
    EXPECT_EQ(cell->mondayButton.lock()->currentImage(), kit::UIImage::named("uncheckedDay"));
}

// Without a set there is nowhere to store the day. The tap still marks the button, but the next
// refresh draws from the missing value and clears the mark.
TEST_F(WeekDayRowTest, Tap_NoValue_OnlyTheLookChangesUntilTheNextRefresh) {
    auto row = append(std::nullopt);
    auto cell = row->cell();
    tap(cell->fridayButton);
    EXPECT_TRUE(cell->fridayButton.lock()->isSelected());
    EXPECT_FALSE(row->value());
    row->updateCell();
    EXPECT_FALSE(cell->fridayButton.lock()->isSelected());
}

TEST_F(WeekDayRowTest, Update_ValueAndDisabled_SelectsTheDaysAndDims) {
    auto row = append(std::set<WeekDay>{WeekDay::sunday, WeekDay::wednesday});
    auto cell = row->cell();
    struct Seen {
        std::weak_ptr<kit::UIButton> button;
        bool selected;
    };
    // Two chosen and two unchosen days are checked, so a cell that selects everything or nothing
    // fails.
    for (const auto& seen : {Seen{cell->sundayButton, true}, Seen{cell->wednesdayButton, true},
                             Seen{cell->mondayButton, false}, Seen{cell->saturdayButton, false}})
        EXPECT_EQ(seen.button.lock()->isSelected(), seen.selected);
    // The order matters: disabling first and enabling afterwards shows that the dimming to 0.6 is
    // also undone.
    for (const bool disabled : {true, false}) {
        row->setDisabled(disabled);
        row->updateCell();
        for (const auto& button : {cell->sundayButton, cell->mondayButton, cell->saturdayButton})
            EXPECT_DOUBLE_EQ(button.lock()->alpha(), disabled ? 0.6 : 1.0);
    }
    EXPECT_EQ(row->title(), std::nullopt) << "the row never shows a title";
    EXPECT_EQ(row->displayValue(), std::nullopt);
    EXPECT_EQ(cell->height(), 60);
}

// A button that is none of the cell's own ends in the Saturday case, so the empty set gains
// Saturday.
TEST_F(WeekDayRowTest, Tap_UnknownButton_TogglesSaturday) {
    auto row = append(std::set<WeekDay>{});
    auto stranger = kit::make<kit::UIButton>(kit::CGRect{0, 0, 10, 10});
    row->cell()->dayTapped(stranger);
    EXPECT_EQ(row->value(), (std::set<WeekDay>{WeekDay::saturday}));
}

// The title moves left by 20 and its bottom inset is -23, that is 20 plus a gap of 3. The image's
// insets mirror this with the measured text: its height plus the same gap, and its width.
TEST_F(WeekDayRowTest, Setup_ButtonsWithImageAndTitle_PutTheImageAboveTheTitle) {
    auto row = append(std::nullopt);
    auto button = row->cell()->mondayButton.lock();
    const auto insets = button->titleEdgeInsets();
    EXPECT_EQ(insets.left, -20);
    EXPECT_EQ(insets.bottom, -(20 + 3));
    // The text is measured with the label's own string and font, so the expected insets follow the
    // font in use and are not fixed numbers.
    const auto text =
        kit::TextMetrics::size(button->titleLabel()->text().value_or(""), button->titleLabel()->font(), 0, 1);
    EXPECT_EQ(button->imageEdgeInsets().top, -(text.height + 3));
    EXPECT_EQ(button->imageEdgeInsets().right, -text.width);
}

}  // namespace
