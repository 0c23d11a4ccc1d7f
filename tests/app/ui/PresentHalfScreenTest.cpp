#include <gtest/gtest.h>

#include <memory>

#include "BaseScreenStage.h"
#include "foundation/Testing.h"
#include "ui/CountChooserPopup.h"
#include "ui/HalfSizePresentationController.h"
#include "ui/MyUITableViewController.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

// The quantity chooser's stand-in: a base screen that always wants the lower half.
class StandInChooser : public MyUIViewController, public CountChooserPopup {
  public:
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
    // Ignores the value, so the chooser keeps asking for the lower half whatever is assigned.
    void setPresentationStyle(MyPresentationViewControllerStyle) override {}
};

class PresentHalfScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        testing::setOnline(true);
    }

    // Separate from SetUp so that one test can run with the storyboard absent. The initial scene
    // has to be set too, since the chooser is opened without naming a scene.
    static void registerChooser() {
        kit::UIStoryboard::registerScene("ChooseCountViewController", "chooser",
                                         [] { return kit::make<StandInChooser>(); });
        kit::UIStoryboard::setInitialScene("ChooseCountViewController", "chooser");
    }
};

TEST_F(PresentHalfScreenTest, Present_OverEitherBaseScreen_ShowsTheLowerHalfThenDimsTheScreenBeneath) {
    const struct {
        const char* what;
        bool table;
    } cases[] = {{"base screen", false}, {"table screen", true}};
    for (const auto& c : cases) {
        // Resets between cases, and registerChooser has to come after it, because a reset also
        // clears registered scenes.
        SetUp();
        registerChooser();
        std::shared_ptr<kit::UIViewController> beneath;
        if (c.table) {
            beneath = kit::make<MyUITableViewController>();
        } else {
            beneath = kit::make<MyUIViewController>();
        }
        auto stage = testing::Stage::around(beneath);
        auto product = std::make_shared<ProductsModel>();

        presentHalfScreen(stage.navigation, product, true);
        auto chooser = std::dynamic_pointer_cast<StandInChooser>(stage.navigation->presentedViewController());
        ASSERT_TRUE(chooser) << c.what;
        EXPECT_FALSE(beneath->view()->viewWithTag(UIViewExt::kOverlayTag))
            << c.what << ": not before it is up";
        kit::RunLoop::main().runUntilIdle();

        EXPECT_EQ(chooser->transitioningDelegate(),
                  std::dynamic_pointer_cast<kit::UIViewControllerTransitioningDelegate>(beneath))
            << c.what;
        EXPECT_TRUE(
            std::dynamic_pointer_cast<HalfSizePresentationController>(chooser->presentationController()))
            << c.what;
        // Half of the 667 point height is 333.5, which is both the top edge and the height.
        EXPECT_EQ(chooser->view()->frame(), (kit::CGRect{0, 333.5, 375, 333.5})) << c.what;
        EXPECT_EQ(chooser->ParentViewController.lock(), beneath) << c.what;
        // Compares pointers, so the chooser must hold the caller's own product and not a copy.
        EXPECT_EQ(chooser->Product, product) << c.what;
        EXPECT_TRUE(chooser->ChangeCount) << c.what;
        auto overlay = beneath->view()->viewWithTag(UIViewExt::kOverlayTag);
        ASSERT_TRUE(overlay) << c.what;
        EXPECT_EQ(overlay->backgroundColor(), UIColorExt::color(UIColorExt::my::black, "77")) << c.what;
    }
}

TEST_F(PresentHalfScreenTest, Present_OverAPlainScreen_SetsNoTransitionAndTakesTheWholeContainer) {
    registerChooser();
    auto beneath = kit::make<kit::UIViewController>();
    auto stage = testing::Stage::around(beneath);
    presentHalfScreen(stage.navigation, std::make_shared<ProductsModel>(), false);
    auto chooser = std::dynamic_pointer_cast<StandInChooser>(stage.navigation->presentedViewController());
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->transitioningDelegate());
    EXPECT_EQ(chooser->view()->frame(), (kit::CGRect{0, 0, 375, 667}));
    EXPECT_FALSE(chooser->ChangeCount);
}

// A missing storyboard makes the call do nothing. Draining the run loop first rules out a
// presentation that is merely delayed.
TEST_F(PresentHalfScreenTest, Present_WithoutTheChooserStoryboard_OpensNothing) {
    auto stage = testing::Stage::around(kit::make<MyUIViewController>());
    presentHalfScreen(stage.navigation, std::make_shared<ProductsModel>(), false);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(stage.navigation->presentedViewController());
}

}  // namespace
}  // namespace app
