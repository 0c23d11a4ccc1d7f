/*
 * Presents screens with MyUIViewController as both presenter and transitioning delegate, then
 * checks the frame they get. The delegate supplies the presentation controller, and that
 * controller works out the frame from its container view.
 */
#include <gtest/gtest.h>

#include "BaseScreenStage.h"
#include "foundation/Testing.h"
#include "ui/HalfSizePresentationController.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIScreen.h"

namespace app {
namespace {

class HalfSizePresentationControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(HalfSizePresentationControllerTest, Frame_ByContainerBounds_IsTheLowerHalfUnrounded) {
    auto presenter = kit::make<MyUIViewController>();
    auto stage = testing::Stage::around(presenter);
    auto popup = kit::make<testing::StandInSearchPopup>();
    // The delegate is asked for a presentation controller only under the custom style, so style
    // and delegate must both be set before present.
    popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    popup->setTransitioningDelegate(presenter);
    presenter->present(popup, false);
    auto controller = popup->presentationController();
    ASSERT_TRUE(std::dynamic_pointer_cast<HalfSizePresentationController>(controller));
    // Half of the 667-point height is 333.5, used for both the top edge and the height.
    EXPECT_EQ(popup->view()->frame(), (kit::CGRect{0, 333.5, 375, 333.5})) << "as presented";

    const struct {
        kit::CGSize container;
        kit::CGRect frame;
    } cases[] = {
        {{375, 667}, {0, 333.5, 375, 333.5}},
        {{320, 480}, {0, 240, 320, 240}},
        {{667, 375}, {0, 187.5, 667, 187.5}},
    };
    for (const auto& c : cases) {
        // Resizing the container is enough, because the frame follows its current bounds: a 667 by
        // 375 container gives a top and height of 187.5 at full width.
        controller->containerView()->setBounds({{0, 0}, c.container});
        EXPECT_EQ(controller->frameOfPresentedViewInContainerView(), c.frame) << c.container.width;
    }
}

// Takes the same road with a base screen whose presentation style was left at its default.
TEST_F(HalfSizePresentationControllerTest, FullStyle_Presented_CoversTheWholeContainer) {
    auto presenter = kit::make<MyUIViewController>();
    auto stage = testing::Stage::around(presenter);
    auto screen = kit::make<MyUIViewController>();
    screen->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    screen->setTransitioningDelegate(presenter);
    presenter->present(screen, false);
    EXPECT_EQ(screen->view()->frame(), (kit::CGRect{0, 0, 375, 667}));
}

}  // namespace
}  // namespace app
