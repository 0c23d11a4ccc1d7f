/*
 * Covers conditions that hide a row depending on another row's value, given either as a text such
 * as "$flag == nil" or as a function with the tags it watches. Setting the watched value must be
 * enough: isHidden() and the table's row count are read straight afterwards, with no refresh
 * between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

using ConditionTest = formtest::FormFixture;

TEST_F(ConditionTest, HiddenConditions_FollowTheWatchedRowsValue) {
    screen->form()->append(section);
    auto flag = kit::make<kit::SwitchRow>("flag");
    auto whenNil = kit::make<kit::TextRow>("whenNil");
    whenNil->setHidden(kit::Condition("$flag == nil"));
    auto whenSet = kit::make<kit::TextRow>("whenSet");
    whenSet->setHidden(kit::Condition("$flag != nil"));
    auto byFunction = kit::make<kit::TextRow>("whenOn");
    // Returning true hides the row. An empty switch hides it as well as an off one, since an empty
    // optional does not equal true.
    byFunction->setHidden(kit::Condition({"flag"}, [](const kit::Form& form) {
        auto row = form.rowBy<kit::SwitchRow>("flag");
        return !(row && row->value() == true);
    }));
    for (const auto& row : std::vector<std::shared_ptr<kit::BaseRow>>{flag, whenNil, whenSet, byFunction}) {
        section->append(row);
    }
    show();

    struct Step {
        std::optional<bool> flag;
        bool nilHidden, setHidden, onHidden;
    };
    // The last step repeats the first, so rows have to come back after being hidden as well as
    // disappear.
    const Step steps[] = {
        {std::nullopt, true, false, true},
        {true, false, true, false},
        {false, false, true, true},
        {std::nullopt, true, false, true},
    };
    for (const auto& step : steps) {
        flag->setValue(step.flag);
        EXPECT_EQ(whenNil->isHidden(), step.nilHidden);
        EXPECT_EQ(whenSet->isHidden(), step.setHidden);
        EXPECT_EQ(byFunction->isHidden(), step.onHidden);
        // The flag row itself stays visible, hence the 1. With the flag on, only whenSet is
        // hidden, giving 1 + 1 + 0 + 1 = 3.
        int shown = 1 + !step.nilHidden + !step.setHidden + !step.onHidden;
        EXPECT_EQ(screen->tableView()->numberOfRows(0), shown);
    }
}

TEST_F(ConditionTest, HiddenCondition_OverARowThatIsMissingCountsItAsNil) {
    screen->form()->append(section);
    auto row = kit::make<kit::TextRow>("a");
    row->setHidden(kit::Condition("$nowhere == nil"));
    section->append(row);
    EXPECT_TRUE(row->isHidden());
    // A hidden row has no place in the table, so it has no index path.
    EXPECT_FALSE(row->indexPath());
}

TEST_F(ConditionTest, HiddenCondition_AMalformedTextNeverHides) {
    // Among these are a single equals sign, a missing dollar sign and a comparison with something
    // other than nil. Evaluating to false leaves the row visible.
    for (const char* text : {"$flag = nil", "flag == nil", "$flag == 0", ""}) {
        kit::Condition condition(text);
        EXPECT_FALSE(condition.isWellFormed()) << text;
        EXPECT_FALSE(condition.evaluate(*screen->form())) << text;
    }
}

}  // namespace
