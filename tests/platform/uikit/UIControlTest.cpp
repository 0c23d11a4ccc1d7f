/*
 * Exercises the target-action dispatch of UIControl and its simulated taps. Tests register named
 * actions on a target, send event masks through the control and then read the calls the target
 * recorded. Events are bit masks, so one registration can cover several of them and one removal
 * can take away a part. The parameterised suite runs one scenario against a series of obstacles,
 * comparing simulateTap, which may refuse with a reason, with sendActions, which dispatches
 * regardless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "uikit/UIControl.h"

namespace {

using kit::UIControl;
using kit::UIControlEvents;

// A screen-like target that counts its actions by name and remembers the sender.
class Target : public kit::Object {
  public:
    Target() {
        // The handler captures this, so it may run only while this Target lives. Storing the
        // sender also keeps the control alive for as long as the target holds it.
        registerAction("SaveOrEditWithSender:", [this](const Sender& sender) {
            calls.push_back("SaveOrEditWithSender:");
            lastSender = sender;
        });
        registerAction("changed:", [this](const Sender&) { calls.push_back("changed:"); });
    }
    std::vector<std::string> calls;
    Sender lastSender;
};

class UIControlTest : public ::testing::Test {
  protected:
    // The platform is reset before the control and target are made, so both are created in the
    // fresh state.
    void SetUp() override {
        kit::testing::resetPlatform();
        control = kit::make<UIControl>(kit::CGRect{0, 0, 100, 40});
        target = std::make_shared<Target>();
    }
    std::shared_ptr<UIControl> control;
    std::shared_ptr<Target> target;
};

TEST_F(UIControlTest, SendActions_TouchUpInside_RunsTheNamedActionOnceWithTheControlAsSender) {
    control->addTarget(target, "SaveOrEditWithSender:", UIControlEvents::touchUpInside);
    // Repeating the same target, action and event must not add a second entry: the single send
    // below expects one call, not two.
    control->addTarget(target, "SaveOrEditWithSender:", UIControlEvents::touchUpInside);
    // The raw value 64 is the touchUpInside bit, so plain integers must work as event masks too.
    control->sendActions(64);
    EXPECT_EQ(target->calls, std::vector<std::string>{"SaveOrEditWithSender:"});
    EXPECT_EQ(target->lastSender, control);
}

TEST_F(UIControlTest, SendActions_OtherEvent_RunsOnlyThatEventsActions) {
    control->addTarget(target, "SaveOrEditWithSender:", UIControlEvents::touchUpInside);
    // One call registers the action for both events, and sending either bit alone is enough to run
    // it.
    control->addTarget(target, "changed:", UIControlEvents::valueChanged | UIControlEvents::editingChanged);
    control->sendActions(UIControlEvents::editingChanged);
    EXPECT_EQ(target->calls, std::vector<std::string>{"changed:"});
    EXPECT_EQ(control->allControlEvents(), UIControlEvents::touchUpInside | UIControlEvents::valueChanged |
                                               UIControlEvents::editingChanged);
}

TEST_F(UIControlTest, SendActions_UnknownNameOrDeadTarget_DoesNothing) {
    auto shortLived = std::make_shared<Target>();
    control->addTarget(shortLived, "changed:", UIControlEvents::touchUpInside);
    control->addTarget(target, "noSuchAction:", UIControlEvents::touchUpInside);
    // This drops the last strong reference. The control must hold targets weakly, so the dead one
    // is skipped in dispatch and missing from allTargets, while the live target with the unknown
    // action name is still listed.
    shortLived.reset();
    control->sendActions(UIControlEvents::touchUpInside);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(control->allTargets(), std::vector<std::shared_ptr<kit::Object>>{target});
}

TEST_F(UIControlTest, RemoveTarget_NoTargetNoActionAllEvents_RemovesEverything) {
    auto other = std::make_shared<Target>();
    control->addTarget(target, "SaveOrEditWithSender:", UIControlEvents::touchUpInside);
    control->addTarget(other, "changed:", UIControlEvents::valueChanged);
    // A null target and an absent action act as wildcards, so with allEvents the call matches both
    // registrations although they differ in target, name and event.
    control->removeTarget(nullptr, std::nullopt, UIControlEvents::allEvents);
    control->sendActions(UIControlEvents::allEvents);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(other->calls.empty());
    EXPECT_TRUE(control->allTargets().empty());
}

TEST_F(UIControlTest, RemoveTarget_OneEventOfTwo_KeepsTheOther) {
    control->addTarget(target, "changed:", UIControlEvents::valueChanged | UIControlEvents::touchDown);
    control->removeTarget(target, std::string("changed:"), UIControlEvents::touchDown);
    // With no action left for the event the answer is nullopt, not an empty vector; the
    // valueChanged half of the same registration survives.
    EXPECT_EQ(control->actions(target, UIControlEvents::touchDown), std::nullopt);
    EXPECT_EQ(control->actions(target, UIControlEvents::valueChanged), std::vector<std::string>{"changed:"});
}

// One obstacle to a tap. The prepare member is a plain function pointer, so the lambdas given for
// it cannot capture and get the control and its parent as arguments. A refusal of nullopt means
// that the tap is expected to go through; otherwise it is the exact reason text.
struct TapCase {
    const char* name;
    void (*prepare)(UIControl& control, kit::UIView& parent);
    std::optional<std::string> refusal;
};

class UIControlTapTest : public UIControlTest, public ::testing::WithParamInterface<TapCase> {};

// A host tap goes through only to a control a finger could reach; sendActions ignores all of that.
TEST_P(UIControlTapTest, SimulateTap_FollowsReachability_SendActionsAlwaysDispatches) {
    auto parent = kit::make<kit::UIView>(kit::CGRect{0, 0, 320, 200});
    parent->addSubview(control);
    control->addTarget(target, "SaveOrEditWithSender:", UIControlEvents::touchUpInside);
    // The obstacle is applied after the control has joined its parent and has its action, so that
    // it alone decides the outcome.
    GetParam().prepare(*control, *parent);

    EXPECT_EQ(control->simulateTap(), GetParam().refusal);
    EXPECT_EQ(target->calls.size(), GetParam().refusal ? 0u : 1u);
    // The highlight must be off after a refused tap as well as after a completed one.
    EXPECT_FALSE(control->isHighlighted());

    // Clearing the record lets the count below measure sendActions alone: it must be 1 even where
    // the tap was refused and where it had already added a call.
    target->calls.clear();
    control->sendActions(UIControlEvents::touchUpInside);
    EXPECT_EQ(target->calls.size(), 1u);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// free of spaces or punctuation. The two parent cases expect the same reason as their counterparts
// on the control itself, because the obstacle is inherited from above.
INSTANTIATE_TEST_SUITE_P(
    Reachability, UIControlTapTest,
    ::testing::Values(
        TapCase{"plain", [](UIControl&, kit::UIView&) {}, std::nullopt},
        TapCase{"hidden", [](UIControl& c, kit::UIView&) { c.setHidden(true); }, "hidden"},
        TapCase{"parentHidden", [](UIControl&, kit::UIView& p) { p.setHidden(true); }, "hidden"},
        TapCase{"disabled", [](UIControl& c, kit::UIView&) { c.setEnabled(false); }, "disabled"},
        TapCase{"transparent", [](UIControl& c, kit::UIView&) { c.setAlpha(0); }, "transparent"},
        TapCase{"noninteractive", [](UIControl& c, kit::UIView&) { c.setUserInteractionEnabled(false); },
                "not interactive"},
        TapCase{"parentNoninteractive",
                [](UIControl&, kit::UIView& p) { p.setUserInteractionEnabled(false); }, "not interactive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIControlTest, SimulateTap_SendsTouchDownWhileHighlightedThenTouchUpInside) {
    std::vector<std::string> seen;
    auto probe = std::make_shared<kit::Object>();
    // The handlers read the highlight at the moment they run, since after simulateTap returns it
    // would be too late to tell the two phases apart.
    probe->registerAction("down", [&](const kit::Object::Sender&) {
        seen.push_back(control->isHighlighted() ? "down highlighted" : "down");
    });
    probe->registerAction("up", [&](const kit::Object::Sender&) {
        seen.push_back(control->isHighlighted() ? "up highlighted" : "up");
    });
    control->addTarget(probe, "down", UIControlEvents::touchDown);
    control->addTarget(probe, "up", UIControlEvents::touchUpInside);
    EXPECT_EQ(control->simulateTap(), std::nullopt);
    // The highlight is already on when touchDown is sent and already off again when touchUpInside
    // is sent.
    EXPECT_EQ(seen, (std::vector<std::string>{"down highlighted", "up"}));
}

TEST_F(UIControlTest, State_CombinesDisabledHighlightedAndSelectedBits) {
    EXPECT_EQ(control->state(), kit::UIControlState::normal);
    control->setEnabled(false);
    control->setSelected(true);
    control->setHighlighted(true);
    // Highlighted is 1, disabled is 2 and selected is 4, so the three together give 7.
    EXPECT_EQ(control->state(), 1u | 2u | 4u);
    EXPECT_TRUE(control->isUserInteractionEnabled()) << "enabled and interactive are separate flags";
}

TEST_F(UIControlTest, Action_RemovingTargetsDuringDispatch_SkipsTheOnesNotYetRun) {
    auto other = std::make_shared<Target>();
    auto remover = std::make_shared<kit::Object>();
    remover->registerAction("drop", [&](const kit::Object::Sender&) {
        control->removeTarget(nullptr, std::nullopt, UIControlEvents::allEvents);
    });
    // The remover is registered first so that its action runs before the other target's. Dispatch
    // must then notice that the second entry has gone, even though it was present when the send
    // began.
    control->addTarget(remover, "drop", UIControlEvents::touchUpInside);
    control->addTarget(other, "changed:", UIControlEvents::touchUpInside);
    control->sendActions(UIControlEvents::touchUpInside);
    EXPECT_TRUE(other->calls.empty());
}

}  // namespace
