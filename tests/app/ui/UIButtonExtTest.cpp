/*
 * Checks the button helpers: closures attached to control events, the mirrored layout that moves
 * the image to the other side, and the bold title font. A closure belongs to one button, and
 * registering again replaces it rather than adding a second. The tests fire events through
 * sendActions or call the trigger directly, and count what ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "ui/UIButtonExt.h"
#include "uikit/Object.h"

namespace app {
namespace {

class UIButtonExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Three registrations on two buttons give two runs: "first" was replaced before any tap, so the
// taps yield "replaced" and then "second".
TEST_F(UIButtonExtTest, ActionClosure_TwoButtonsAndAReplacement_EachRunsOnlyItsLatest) {
    std::vector<std::string> ran;
    auto first = kit::make<kit::UIButton>();
    auto second = kit::make<kit::UIButton>();
    UIButtonExt::actionHandleWithControlEvents(*first, kit::UIControlEvents::touchUpInside,
                                               [&ran] { ran.push_back("first"); });
    // 64 is the raw value of touchUpInside, 1 shifted left by 6, so this registers for the same
    // event as the named constant above.
    UIButtonExt::actionHandleWithControlEvents(*second, 64, [&ran] { ran.push_back("second"); });
    UIButtonExt::actionHandleWithControlEvents(*first, 64, [&ran] { ran.push_back("replaced"); });

    first->sendActions(kit::UIControlEvents::touchUpInside);
    second->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(ran, (std::vector<std::string>{"replaced", "second"}));
    // Registering twice did not make the button fire twice.
    EXPECT_EQ(first->allTargets().size(), 1u);
}

TEST_F(UIButtonExtTest, ActionClosure_OtherEventsOrNoneRegistered_DoNotRunAnything) {
    int runs = 0;
    auto button = kit::make<kit::UIButton>();
    // Triggering a button that has no closure yet must do nothing rather than fail.
    UIButtonExt::triggerActionHandleBlock(*button);
    UIButtonExt::actionHandleWithControlEvents(*button, 64, [&runs] { ++runs; });
    // The mask joins two events but leaves out touchUpInside, so the closure registered for 64
    // stays idle. The direct trigger below runs it without an event.
    button->sendActions(kit::UIControlEvents::touchDown | kit::UIControlEvents::touchUpOutside);
    EXPECT_EQ(runs, 0);
    UIButtonExt::triggerActionHandleBlock(*button);
    EXPECT_EQ(runs, 1);
}

TEST_F(UIButtonExtTest, ActionClosure_ReplacedWhileRunning_FinishesSafely) {
    auto button = kit::make<kit::UIButton>();
    int later = 0;
    // The closure is kept for the button, so capturing a shared pointer to that button would form
    // a cycle and neither would be freed.
    std::weak_ptr<kit::UIButton> weak = button;
    UIButtonExt::actionHandleWithControlEvents(*button, 64, [weak, &later] {
        if (auto self = weak.lock()) {
            UIButtonExt::actionHandleWithControlEvents(*self, 64, [&later] { ++later; });
        }
    });
    // The first tap runs the outer closure, which replaces itself while still executing, so the
    // helper must keep the running one alive until it returns. The second tap runs the
    // replacement, and later becomes 1.
    button->sendActions(64);
    button->sendActions(64);
    EXPECT_EQ(later, 1);
}

TEST_F(UIButtonExtTest, RightImageButton_AppliedTwice_SetsTheMirrorOnce) {
    auto button = kit::make<kit::UIButton>();
    // Starting from a scale of 2 shows that the mirror is assigned, not multiplied in. Multiplying
    // would keep the scale, and two mirrors would cancel each other out.
    button->titleLabel()->setTransform(kit::CGAffineTransform::scale(2, 2));
    UIButtonExt::RightImageButton(*button);
    UIButtonExt::RightImageButton(*button);
    const auto mirror = kit::CGAffineTransform::horizontalMirror();
    EXPECT_EQ(button->transform(), mirror);
    EXPECT_EQ(button->titleLabel()->transform(), mirror);
    EXPECT_EQ(button->imageView()->transform(), mirror);
    EXPECT_EQ(button->imageView()->contentMode(), kit::UIViewContentMode::center);
}

TEST_F(UIButtonExtTest, Bold_Size_SetsTheBoldFaceOnTheTitle) {
    auto button = kit::make<kit::UIButton>();
    UIButtonExt::Bold(*button, 16);
    EXPECT_EQ(button->titleLabel()->font().fontName(), "IRANSans-bold");
    EXPECT_EQ(button->titleLabel()->font().pointSize(), 16);
}

}  // namespace
}  // namespace app
