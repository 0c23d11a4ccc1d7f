/*
 * Checks the continue bar that can be laid over the bottom of a tab bar controller: where it sits,
 * how its button looks, which action a tap sends, and how hiding, showing and removing behave. The
 * helpers keep no handle to the bar but find it again by tag in the controller's view, so calls
 * without a bar do nothing, and with two bars the earlier one is acted on. The fixture supplies
 * the images, a view of known size and a listener for the taps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "ui/UITabBarControllerExt.h"
#include "uikit/Object.h"
#include "uikit/UIButton.h"

namespace app {
namespace {

using UITabBarControllerExt::kContinueBarTag;
using UITabBarControllerExt::kContinueButtonTag;

// Records which button its action was sent with.
class Listener : public kit::Object {
  public:
    Listener() {
        // Registered with a colon, as for an action that takes a sender, while the tests pass the
        // name without one and the tap still arrives.
        registerAction("continueTapped:", [this](const Sender& sender) { senders.push_back(sender); });
    }
    std::vector<Sender> senders;
};

class UITabBarControllerExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Both background images are looked up by name, so they must be registered before a test
        // adds the bar.
        kit::UIImage::registerNamed("greenbackground 2",
                                    std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.size = {10, 10}}));
        kit::UIImage::registerNamed("greenbg_highlighted 2",
                                    std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.size = {10, 10}}));
        tabs_ = kit::make<kit::UITabBarController>();
        // A fixed size makes the expected frames exact, since the bar is placed from the height of
        // this view.
        tabs_->view()->setFrame({0, 0, 320, 568});
        listener_ = kit::make<Listener>();
    }

    // Collects the direct subviews that carry the bar's tag, in subview order, so the bar added
    // earlier comes first.
    std::vector<std::shared_ptr<kit::UIView>> bars() const {
        std::vector<std::shared_ptr<kit::UIView>> found;
        for (const auto& view : tabs_->view()->subviews()) {
            if (view->tag() == kContinueBarTag) found.push_back(view);
        }
        return found;
    }

    std::shared_ptr<kit::UITabBarController> tabs_;
    std::shared_ptr<Listener> listener_;
};

TEST_F(UITabBarControllerExtTest, Add_View320By568_LaysAFullWidthBarOnTheBottom) {
    UITabBarControllerExt::continueButtonAddToBottom(*tabs_, listener_, "continueTapped");
    ASSERT_EQ(bars().size(), 1u);
    const auto bar = bars()[0];
    // Being the last subview puts the bar in front of the controller's other content.
    EXPECT_EQ(tabs_->view()->subviews().back(), bar);
    // The bar is 50 high, so it starts at 568 - 50 = 518.
    EXPECT_EQ(bar->frame(), (kit::CGRect{0, 518, 320, 50}));
    EXPECT_EQ(bar->backgroundColor(), UIColorExt::color(UIColorExt::my::priceColor));
    const auto button = std::dynamic_pointer_cast<kit::UIButton>(bar->viewWithTag(kContinueButtonTag));
    ASSERT_TRUE(button);
    // The button's frame is in the bar's own coordinates, hence y is 0 and not 518.
    EXPECT_EQ(button->frame(), (kit::CGRect{0, 0, 320, 50}));
    EXPECT_EQ(button->title(kit::UIControlState::normal), "Submit And Continue");
    EXPECT_EQ(button->contentHorizontalAlignment(), kit::UIControlContentHorizontalAlignment::center);
    EXPECT_EQ(button->backgroundImage(kit::UIControlState::normal)->name(), "greenbackground 2");
    EXPECT_EQ(button->backgroundImage(kit::UIControlState::highlighted)->name(), "greenbg_highlighted 2");
}

TEST_F(UITabBarControllerExtTest, Tap_InsideOrOutside_SendsTheNamedActionWithTheButtonOnlyInside) {
    UITabBarControllerExt::continueButtonAddToBottom(*tabs_, listener_, "continueTapped");
    const auto button =
        std::dynamic_pointer_cast<kit::UIButton>(tabs_->view()->viewWithTag(kContinueButtonTag));
    ASSERT_TRUE(button);
    // Lifting the finger outside the button cancels the tap, so the listener must still be empty.
    button->sendActions(kit::UIControlEvents::touchUpOutside);
    EXPECT_TRUE(listener_->senders.empty());
    button->sendActions(kit::UIControlEvents::touchUpInside);
    ASSERT_EQ(listener_->senders.size(), 1u);
    EXPECT_EQ(listener_->senders[0], button);
}

TEST_F(UITabBarControllerExtTest, HideShowRemove_NoBar_ChangeNothing) {
    // The subviews are compared before and after, so a helper that added or removed something by
    // mistake would be noticed.
    const auto before = tabs_->view()->subviews();
    UITabBarControllerExt::continueButtonHide(*tabs_);
    UITabBarControllerExt::continueButtonShow(*tabs_);
    UITabBarControllerExt::continueButtonRemove(*tabs_);
    EXPECT_EQ(tabs_->view()->subviews(), before);
}

TEST_F(UITabBarControllerExtTest, AddedTwice_ActsOnTheEarlierBarFirst) {
    UITabBarControllerExt::continueButtonAddToBottom(*tabs_, listener_, "continueTapped");
    UITabBarControllerExt::continueButtonAddToBottom(*tabs_, listener_, "continueTapped");
    // Holds shared pointers to the two bars, so they can still be compared after they leave the
    // view.
    const auto both = bars();
    ASSERT_EQ(both.size(), 2u);

    // Hide reaches both[0] and leaves both[1] on show, so one call does not cover the bottom when
    // the bar was added twice.
    UITabBarControllerExt::continueButtonHide(*tabs_);
    EXPECT_TRUE(both[0]->isHidden());
    EXPECT_FALSE(both[1]->isHidden());
    UITabBarControllerExt::continueButtonShow(*tabs_);
    EXPECT_FALSE(both[0]->isHidden());

    // Removing takes one bar per call: the first call leaves both[1], the second empties the view.
    UITabBarControllerExt::continueButtonRemove(*tabs_);
    EXPECT_EQ(bars(), (std::vector<std::shared_ptr<kit::UIView>>{both[1]}));
    UITabBarControllerExt::continueButtonRemove(*tabs_);
    EXPECT_TRUE(bars().empty());
    // Show can reveal a hidden bar but does not bring back one that was removed.
    UITabBarControllerExt::continueButtonShow(*tabs_);
    EXPECT_TRUE(bars().empty());
}

}  // namespace
}  // namespace app
