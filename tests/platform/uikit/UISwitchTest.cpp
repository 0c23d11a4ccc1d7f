/*
 * Checks that a user's toggle or tap flips a switch before its target hears of it, that setOn in
 * code is silent, and that a disabled switch refuses. Listener reads the state from the sender
 * inside the action, so its list holds what a handler would find at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Testing.h"
#include "uikit/UISwitch.h"

namespace {

class Listener : public kit::Object {
  public:
    Listener() {
        registerAction("changed:", [this](const Sender& sender) {
            // A sender of another class casts to null and is recorded as false.
            auto control = std::dynamic_pointer_cast<kit::UISwitch>(sender);
            seen.push_back(control && control->isOn());
        });
    }
    std::vector<bool> seen;
};

TEST(UISwitchTest, Taps_FlipTheSwitchBeforeValueChangedIsHeard_CodeSendsNothing) {
    kit::testing::resetPlatform();
    auto control = kit::make<kit::UISwitch>();
    auto listener = kit::make<Listener>();
    control->addTarget(listener, "changed:", kit::UIControlEvents::valueChanged);
    // The result stands for a refusal, so false means the toggle went through.
    ASSERT_FALSE(control->simulateToggle());
    ASSERT_FALSE(control->simulateTap());
    control->setOn(true);
    EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(control->isOn());
}

TEST(UISwitchTest, DisabledSwitch_RefusesTheTapAndKeepsItsState) {
    kit::testing::resetPlatform();
    auto control = kit::make<kit::UISwitch>();
    control->setEnabled(false);
    EXPECT_TRUE(control->simulateToggle());
    EXPECT_FALSE(control->isOn());
}

}  // namespace
