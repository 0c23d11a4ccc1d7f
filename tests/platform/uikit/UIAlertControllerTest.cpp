/*
 * Presents alerts from the root controller of a visible window and taps their actions by title or
 * through the action's button. A tap only starts the closing; the dismissal and the action's
 * handler run when the main run loop is pumped, with the handler last. The tests therefore
 * alternate between acting, pumping and checking.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIAlertAction;
using kit::UIAlertController;

class UIAlertControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window = kit::make<kit::UIWindow>();
        root = kit::make<kit::UIViewController>();
        // The root goes in before the window is shown, so that it is on screen and can present by
        // the time a test starts.
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UIViewController> root;
};

TEST_F(UIAlertControllerTest, TapByTitle_ClosesTheAlertThenRunsTheHandler) {
    auto alert = kit::make<UIAlertController>(std::string("خطا"), std::string("پیام"),
                                              kit::UIAlertControllerStyle::alert);
    std::vector<std::string> seen;
    // The handler notes whether the alert was still presented when it ran, which turns the order
    // of closing and handler into a string to compare. It captures locals by reference, so the
    // pump that runs it must come before the test returns.
    alert->addAction(kit::make<UIAlertAction>(
        std::string("باشه"), kit::UIAlertActionStyle::defaultStyle,
        [&](const std::shared_ptr<UIAlertAction>& action) {
            seen.push_back(*action->title() +
                           " after close: " + (root->presentedViewController() ? "no" : "yes"));
        }));
    root->present(alert, true);
    kit::RunLoop::main().pump();

    // An empty optional means the tap was accepted; a refused tap returns a message instead, as
    // the next test shows.
    EXPECT_EQ(alert->tapAction("باشه"), std::nullopt);
    EXPECT_TRUE(seen.empty());
    kit::RunLoop::main().pump();
    EXPECT_EQ(seen, std::vector<std::string>{"باشه after close: yes"});
}

TEST_F(UIAlertControllerTest, ActionWithoutHandler_JustCloses) {
    auto alert =
        kit::make<UIAlertController>(std::string("خطا"), std::nullopt, kit::UIAlertControllerStyle::alert);
    alert->addAction(kit::make<UIAlertAction>(std::string("باشه"), kit::UIAlertActionStyle::defaultStyle));
    root->present(alert, false);
    // A title that matches nothing leaves the alert open, so the button can still be tapped
    // afterwards.
    EXPECT_EQ(alert->tapAction("بستن"), "no action titled بستن");
    auto button = alert->buttonForAction(alert->actions()[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->simulateTap(), std::nullopt);
    kit::RunLoop::main().pump();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(UIAlertControllerTest, Presenter_GetsNoAppearanceCalls) {
    auto alert = kit::make<UIAlertController>(std::string("t"), std::nullopt,
                                              kit::UIAlertControllerStyle::actionSheet);
    root->present(alert, false);
    // The root still counts as visible under the alert, so it was not told to disappear.
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(static_cast<int>(kit::UIAlertControllerStyle::actionSheet), 0);
    EXPECT_EQ(static_cast<int>(kit::UIAlertActionStyle::destructive), 2);
}

}  // namespace
