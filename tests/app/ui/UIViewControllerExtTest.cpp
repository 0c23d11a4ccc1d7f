/*
 * Drives the view controller helpers from outside: one replaces a screen's root view by a message,
 * one posts the menu notification, and two make the navigation bar transparent. The fixture
 * supplies a bare screen of 375 by 667, and tests that need a navigation stack put a screen into
 * one themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerExt.h"
#include "uikit/Object.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"

namespace app {
namespace {

class UIViewControllerExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen_ = kit::make<kit::UIViewController>();
        screen_->view()->setFrame({0, 0, 375, 667});
    }

    std::shared_ptr<kit::UIViewController> screen_;
};

TEST_F(UIViewControllerExtTest, AddEmptyBackground_ScreenOnShow_ReplacesItsContentByTheMessageOnWhite) {
    const auto stack = kit::make<kit::UINavigationController>(screen_);
    stack->view()->layoutIfNeeded();
    // Holding the old root keeps it alive past the swap, so its detachment can be checked
    // afterwards.
    const auto oldRoot = screen_->view();
    oldRoot->addSubview(kit::make<kit::UILabel>());
    // Recorded before the swap, because the new root has to take the old one's place under the
    // same parent, not just become view().
    const auto parent = oldRoot->superview();

    UIViewControllerExt::AddEmptyBackground(*screen_, "سبد خرید خالی است", 0);

    const auto root = screen_->view();
    ASSERT_NE(root, oldRoot);
    EXPECT_EQ(root->backgroundColor(), kit::UIColor::white());
    EXPECT_EQ(root->frame(), (kit::CGRect{0, 0, 375, 667}));
    ASSERT_EQ(root->subviews().size(), 2u);
    const auto label = std::dynamic_pointer_cast<kit::UILabel>(root->subviews()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "سبد خرید خالی است");
    EXPECT_EQ(label->frame().size.height, 100);
    EXPECT_EQ(oldRoot->superview(), nullptr);
    ASSERT_TRUE(parent);
    EXPECT_EQ(root->superview(), parent);
}

TEST_F(UIViewControllerExtTest, Menubuttonfunction_Posts_ToggleMenuWithoutObject) {
    // Gets one entry per delivery, so comparing with {false} checks both that a single note
    // arrived and that it carried no object.
    std::vector<bool> withObject;
    auto token = kit::NotificationCenter::defaultCenter().addObserver(
        "toggleMenu",
        [&withObject](const kit::Notification& note) { withObject.push_back(note.object.has_value()); });
    UIViewControllerExt::menubuttonfunction(*screen_);
    EXPECT_EQ(withObject, std::vector<bool>{false});
}

TEST_F(UIViewControllerExtTest, TransparentNavigationbar_WithOrWithoutStack_TintsOnlyAnExistingBar) {
    UIViewControllerExt::transparentNavigationbar(*screen_);  // no navigation controller: nothing to do
    // Both functions must leave the same bar, and a new stack per pass keeps the first one's tint
    // from satisfying the checks of the second.
    for (auto tint :
         {UIViewControllerExt::transparentNavigationbar, UIViewControllerExt::SetNavigationbarColors}) {
        const auto screen = kit::make<kit::UIViewController>();
        const auto stack = kit::make<kit::UINavigationController>(screen);
        // Starting from an opaque bar ties the translucency check to the helper and not to the
        // bar's initial state.
        stack->navigationBar()->setTranslucent(false);
        tint(*screen);
        EXPECT_TRUE(stack->navigationBar()->isTranslucent());
        EXPECT_EQ(stack->navigationBar()->barTintColor(), UIColorExt::color(UIColorExt::my::transparent));
    }
}

}  // namespace
}  // namespace app
