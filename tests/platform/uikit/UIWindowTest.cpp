/*
 * Checks how a window drives the controller at its root: when the view loads and appears, what
 * becomes of the old root on replacement, and how layout sizes the root view. Each test starts
 * from a reset platform and a new window. Recording controllers append their callbacks to one
 * shared log, so the expected lists fix the order across controllers as well as the calls
 * themselves.
 */
#include <gtest/gtest.h>

#include "RecordingController.h"
#include "foundation/Testing.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

using testkit::RecordingController;
using Lines = std::vector<std::string>;

class UIWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window = kit::make<kit::UIWindow>();
    }
    testkit::Log log = testkit::makeLog();
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(UIWindowTest, MakeKeyAndVisible_ShowsTheRootAndBecomesKey) {
    auto root = kit::make<RecordingController>("A", log);
    window->setRootViewController(root);
    // Setting a root on a window that is not yet visible must not load the root's view; that waits
    // for makeKeyAndVisible.
    EXPECT_TRUE(log->empty());
    window->makeKeyAndVisible();
    EXPECT_EQ(*log, (Lines{"A viewDidLoad", "A viewWillAppear", "A viewDidAppear"}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(kit::UIApplication::shared().keyWindow(), window);
    EXPECT_EQ(root->view()->window(), window);
}

TEST_F(UIWindowTest, ReplacingTheRoot_ReleasesTheOldOneAndLeavesOneRootView) {
    // The block's own strong references end with it, so expiry shows that neither the window nor
    // the presented popup keeps A alive.
    std::weak_ptr<RecordingController> first;
    {
        auto root = kit::make<RecordingController>("A", log);
        first = root;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto popup = kit::make<kit::UIViewController>();
        popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
        root->present(popup, false);
    }
    // Drops A's load and appear lines, so the list below begins with A's disappearance.
    log->clear();
    for (const char* name : {"B", "C"})
        window->setRootViewController(kit::make<RecordingController>(name, log));

    EXPECT_TRUE(first.expired());
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0], window->rootViewController()->view());
    EXPECT_EQ(*log, (Lines{"A viewWillDisappear", "A viewDidDisappear", "B viewDidLoad", "B viewWillAppear",
                           "B viewDidAppear", "B viewWillDisappear", "B viewDidDisappear", "C viewDidLoad",
                           "C viewWillAppear", "C viewDidAppear"}));
}

TEST_F(UIWindowTest, Layout_GivesTheRootTheWindowsBounds) {
    auto root = kit::make<kit::UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->setFrame({0, 0, 320, 480});
    window->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), (kit::CGRect{0, 0, 320, 480}));
}

}  // namespace
