// The older sign-up page: keyboard offsets, the return chain, the masked password and observers that end
// with the page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "account/SignUpViewController.h"
#include "core/ShellHooks.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "uikit/UIApplication.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

// Every test starts with the page as the root of a key window and the run loop drained. Its view
// is therefore loaded and its keyboard observers are in place before a test body posts or focuses
// anything. The fixture keeps its own strong reference to the page beside the window's.
class SignUpViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = SignUpViewController::makeScene();
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        kit::RunLoop::main().runUntilIdle();
    }
    void TearDown() override {
        window.reset();
        screen.reset();
        kit::testing::resetPlatform();
    }
    // Posts a keyboard notification with an end frame of the given height, then moves the run
    // loop's clock on by 1, so that work the page schedules over time has run before the caller
    // reads the scroll offset.
    static void post(const std::string& name, double keyboardHeight) {
        kit::NotificationCenter::defaultCenter().post(
            name, {}, {{"UIKeyboardFrameEndUserInfoKey", kit::CGRect{0, 400, 375, keyboardHeight}}});
        kit::RunLoop::main().advance(1);
    }

    std::shared_ptr<SignUpViewController> screen;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(SignUpViewControllerTest, Load_SetsTheContentSizeAndMasksThePassword) {
    EXPECT_EQ(screen->contentScroll->contentSize().width, 320);
    EXPECT_EQ(screen->contentScroll->contentSize().height, 568);
    EXPECT_TRUE(screen->txtPassword->isSecureTextEntry());
    EXPECT_FALSE(screen->txtUsername->isSecureTextEntry());
}

TEST_F(SignUpViewControllerTest, Keyboard_ShowAndHide_MovesThePageWhateverItsHeight) {
    // The heights differ, 0 included, while the expected offset stays at kKeyboardOffset, so a
    // page that took its offset from the frame would fail. Each round ends at offset 0, which
    // gives the next one an unmoved page to start from.
    for (double height : {216.0, 320.0, 0.0}) {
        SCOPED_TRACE(height);
        post(kit::UIKeyboardWillShowNotification, height);
        EXPECT_EQ(screen->contentScroll->contentOffset().y, SignUpViewController::kKeyboardOffset);
        post(kit::UIKeyboardWillHideNotification, height);
        EXPECT_EQ(screen->contentScroll->contentOffset().y, 0);
    }
}

TEST_F(SignUpViewControllerTest, ReturnKey_MovesFromUserNameToPasswordThenCloses) {
    ASSERT_TRUE(screen->txtUsername->becomeFirstResponder());
    EXPECT_TRUE(screen->txtUsername->simulateReturnKey());
    EXPECT_TRUE(screen->txtPassword->isFirstResponder());
    EXPECT_TRUE(screen->txtPassword->simulateReturnKey());
    // Both fields are checked, because the second return has to end the chain and not hand focus
    // back to the user name.
    EXPECT_FALSE(screen->txtPassword->isFirstResponder());
    EXPECT_FALSE(screen->txtUsername->isFirstResponder());
}

TEST_F(SignUpViewControllerTest, TapOnThePage_ClosesTheKeyboard) {
    // Focus has to be on the password first; otherwise the last expectation would hold without the
    // tap having done anything.
    ASSERT_TRUE(screen->txtPassword->becomeFirstResponder());
    ASSERT_EQ(kit::UIGestureRecognizer::simulateTap(screen->view()), std::nullopt);
    EXPECT_FALSE(screen->txtPassword->isFirstResponder());
}

// As the scene's button calls it, by its action name.
TEST_F(SignUpViewControllerTest, LoginSuccessful_AsksTheApplicationDelegate) {
    int calls = 0;
    ShellHooks::shared().loginSuccessful = [&calls] { ++calls; };
    ASSERT_TRUE(screen->perform("loginSuccessful"));
    EXPECT_EQ(calls, 1);
    // The hook captures the local `calls` by reference, so it must not outlive this test. Clearing
    // it also sets up the second half: the same action without a hook neither throws nor counts,
    // and it leaves the window's root as it was.
    ShellHooks::shared().loginSuccessful = nullptr;
    EXPECT_NO_THROW(screen->perform("loginSuccessful")) << "no shell, nothing to tint";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(window->rootViewController(), screen);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(SignUpViewControllerTest, Observers_EndWithThePage) {
    auto& center = kit::NotificationCenter::defaultCenter();
    // The fixture's own page already observes both names, so the counts are compared with these
    // starting values and not with fixed numbers.
    const auto shown = center.observerCount(kit::UIKeyboardWillShowNotification);
    const auto hidden = center.observerCount(kit::UIKeyboardWillHideNotification);
    auto page = SignUpViewController::makeScene();
    page->loadViewIfNeeded();
    EXPECT_EQ(center.observerCount(kit::UIKeyboardWillShowNotification), shown + 1);
    EXPECT_EQ(center.observerCount(kit::UIKeyboardWillHideNotification), hidden + 1);

    // The weak pointer shows whether the page really went away. An observer block holding the page
    // strongly would keep it alive after the reset, and the assertion would stop the test before
    // the counts are read.
    std::weak_ptr<SignUpViewController> gone = page;
    page.reset();
    kit::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(center.observerCount(kit::UIKeyboardWillShowNotification), shown);
    EXPECT_EQ(center.observerCount(kit::UIKeyboardWillHideNotification), hidden);
}

}  // namespace
}  // namespace app
