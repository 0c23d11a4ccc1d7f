/*
 * Checks the notifications that go out as text inputs gain and lose first responder, and the state
 * that UIKeyboard reports meanwhile. A log object subscribes to the default notification center
 * and copies what each notification carries, and the tests compare that record with the expected
 * show or hide sequence. Where a log is made matters, since it records only what is posted after
 * it. The tests reach the hide sequence by resigning, by ending editing on the root, by removing
 * the field from the tree and by destroying it.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

namespace {

using kit::CGRect;
using kit::NotificationCenter;
using kit::UIKeyboard;
using kit::UITextField;

// Every keyboard notification, with its end frame, in order.
class KeyboardLog {
  public:
    KeyboardLog() {
        for (const auto* name : {&kit::UIKeyboardWillShowNotification, &kit::UIKeyboardDidShowNotification,
                                 &kit::UIKeyboardWillHideNotification, &kit::UIKeyboardDidHideNotification,
                                 &kit::UIKeyboardWillChangeFrameNotification}) {
            // All the observers append to the same vectors, so the log keeps the order of posting,
            // not the order of subscription. They capture this, so the log must not move while
            // they are registered.
            tokens_.push_back(NotificationCenter::defaultCenter().addObserver(*name, [this](
                                                                                         const auto& note) {
                names.push_back(note.name);
                ends.push_back(std::any_cast<CGRect>(note.userInfo.at(kit::UIKeyboardFrameEndUserInfoKey)));
                // any_cast throws when the stored type differs, so a duration stored as something
                // other than TimeInterval, or a curve not stored as an int, raises an exception
                // instead of being converted.
                durations.push_back(std::any_cast<kit::TimeInterval>(
                    note.userInfo.at(kit::UIKeyboardAnimationDurationUserInfoKey)));
                curves.push_back(
                    std::any_cast<int>(note.userInfo.at(kit::UIKeyboardAnimationCurveUserInfoKey)));
            }));
        }
    }
    // The four vectors grow together, so one index describes one notification in all of them.
    std::vector<std::string> names;
    std::vector<CGRect> ends;
    std::vector<kit::TimeInterval> durations;
    std::vector<int> curves;

  private:
    // Declared after the vectors and so destroyed before them, while the storage the observers
    // write to still exists.
    std::vector<kit::NotificationToken> tokens_;
};

class UIKeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        root = kit::make<kit::UIView>(CGRect{0, 0, 375, 667});
        first = kit::make<UITextField>(CGRect{10, 10, 200, 30});
        second = kit::make<UITextField>(CGRect{10, 50, 200, 30});
        root->addSubview(first);
        root->addSubview(second);
    }
    std::shared_ptr<kit::UIView> root;
    std::shared_ptr<UITextField> first;
    std::shared_ptr<UITextField> second;
};

// The frame change comes between the will and did notifications, for showing and hiding alike.
// Comparing whole lists also catches any extra or repeated notification.
const std::vector<std::string> kShow = {kit::UIKeyboardWillShowNotification,
                                        kit::UIKeyboardWillChangeFrameNotification,
                                        kit::UIKeyboardDidShowNotification};
const std::vector<std::string> kHide = {kit::UIKeyboardWillHideNotification,
                                        kit::UIKeyboardWillChangeFrameNotification,
                                        kit::UIKeyboardDidHideNotification};

TEST_F(UIKeyboardTest, BecomeFirstResponder_PostsShowWithTheBottomStrip_ResignPostsHideAtTheScreenEdge) {
    KeyboardLog log;
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_EQ(log.names, kShow);
    // The end frame is a full-width strip resting on the bottom edge: 667 - 216 puts its top at
    // 451.
    EXPECT_EQ(log.ends.front(), (CGRect{0, 667 - 216, 375, 216}));
    EXPECT_EQ(log.durations.front(), 0.25);
    EXPECT_EQ(log.curves.front(), 7);
    EXPECT_TRUE(UIKeyboard::isVisible());

    // Only names and ends are read for the hide. Durations and curves keep their entries from the
    // show, so indexes no longer match across the four vectors after this.
    log.names.clear();
    log.ends.clear();
    ASSERT_TRUE(first->resignFirstResponder());
    EXPECT_EQ(log.names, kHide);
    EXPECT_EQ(log.ends.front().origin.y, 667) << "the leaving keyboard's top edge is the screen's bottom";
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(UIKeyboardTest, Frames_FollowTheMainScreen) {
    // The bounds change before the field takes focus, because the frame is taken from the screen
    // at show time: 480 - 216 gives a top of 264 and the width becomes 320.
    kit::UIScreen::main().setBounds({320, 480});
    KeyboardLog log;
    first->becomeFirstResponder();
    EXPECT_EQ(log.ends.front(), (CGRect{0, 480 - 216, 320, 216}));
}

TEST_F(UIKeyboardTest, MovingToAnotherField_KeepsTheKeyboardUp_AndAnnouncesItAgain) {
    first->becomeFirstResponder();
    // Made after the first field took focus, so it holds only what the move causes. Equality with
    // kShow also proves that no hide is posted between the two fields.
    KeyboardLog log;
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_EQ(log.names, kShow);
    EXPECT_TRUE(UIKeyboard::isVisible());
}

TEST_F(UIKeyboardTest, EndEditingOnTheRoot_FromATapRecogniser_ClosesTheKeyboard) {
    // The screens' dismissKeyboard: a tap on the root view ends editing with force.
    auto screen = std::make_shared<kit::Object>();
    screen->registerAction("dismissKeyboard", [this](const kit::Object::Sender&) { root->endEditing(true); });
    root->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(screen, "dismissKeyboard"));
    second->becomeFirstResponder();
    KeyboardLog log;
    // An empty result means that the tap was delivered; other tests in this suite get a reason
    // string when it is not. The local screen keeps the action's target alive until here.
    EXPECT_EQ(kit::UIGestureRecognizer::simulateTap(root), std::nullopt);
    EXPECT_EQ(log.names, kHide);
    EXPECT_FALSE(second->isFirstResponder());
}

TEST_F(UIKeyboardTest, RemovingTheEditingFieldFromTheTree_TakesTheKeyboardDown) {
    auto view = kit::make<kit::UITextView>(CGRect{0, 100, 300, 100});
    root->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    KeyboardLog log;
    // The test still holds the text view, so the hide comes from leaving the tree and not from
    // destruction.
    view->removeFromSuperview();
    EXPECT_EQ(log.names, kHide);
}

TEST_F(UIKeyboardTest, EditingFieldDestroyed_TakesTheKeyboardDown) {
    auto lone = kit::make<UITextField>();
    lone->becomeFirstResponder();
    KeyboardLog log;
    // This field was never added to a parent, so the test's reference is the one to drop. The log
    // exists before the reset and therefore sees the hide posted during destruction.
    lone.reset();
    EXPECT_EQ(log.names, kHide);
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(UIKeyboardTest, Hide_WhenNotShown_PostsNothing) {
    KeyboardLog log;
    // With no keyboard up, hide must post nothing. The show below then starts from an empty list
    // and can be compared with kShow directly.
    UIKeyboard::hide();
    EXPECT_TRUE(log.names.empty());
    UIKeyboard::show();
    EXPECT_EQ(log.names, kShow) << "the host and tests may post the keyboard directly";
}

// A form that scrolls its page on the keyboard notifications, as the older sign-up form does.
TEST_F(UIKeyboardTest, Observer_ScrollsOnShowAndBackOnHide) {
    auto page = kit::make<kit::UIScrollView>(CGRect{0, 0, 375, 667});
    // The observers hold the page weakly, so a registered observer neither keeps the page alive
    // nor touches it once it is gone.
    std::weak_ptr<kit::UIScrollView> weak = page;
    auto showToken = NotificationCenter::defaultCenter().addObserver(
        kit::UIKeyboardWillShowNotification, [weak](const auto&) {
            if (auto p = weak.lock()) p->setContentOffset({0, 120}, true);
        });
    auto hideToken = NotificationCenter::defaultCenter().addObserver(
        kit::UIKeyboardWillHideNotification, [weak](const auto&) {
            if (auto p = weak.lock()) p->setContentOffset({0, 0}, true);
        });
    first->becomeFirstResponder();
    EXPECT_EQ(page->contentOffset(), (kit::CGPoint{0, 120}));
    // Called on the root, not on the field: it finds the editing field among the descendants, and
    // the hide notification sends the page back to the top.
    root->endEditing(true);
    EXPECT_EQ(page->contentOffset(), (kit::CGPoint{0, 0}));
}

}  // namespace
