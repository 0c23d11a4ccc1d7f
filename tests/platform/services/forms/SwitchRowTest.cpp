/*
 * Taps a switch row's control and checks that the row's value and the control follow each other,
 * with an absent value shown as off.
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

using SwitchRowTest = formtest::ShownFormFixture;

TEST_F(SwitchRowTest, Taps_SetOnThenOff_AndNoValueShowsOff) {
    auto row = add<kit::SwitchRow>("flag");
    std::vector<std::optional<bool>> seen;
    row->onChange([&](const auto& changed) { seen.push_back(changed->value()); });
    auto control = row->cell()->switchControl();
    EXPECT_FALSE(control->isOn());
    EXPECT_FALSE(row->hasValue());
    ASSERT_FALSE(control->simulateTap());
    ASSERT_FALSE(control->simulateTap());
    // The first tap goes from no value to true, the second to false, which is a stored value and
    // not an absent one.
    EXPECT_EQ(seen, (std::vector<std::optional<bool>>{true, false}));
    row->setValue(std::nullopt);
    row->updateCell();
    EXPECT_FALSE(control->isOn());
}

}  // namespace
