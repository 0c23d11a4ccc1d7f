/*
 * Drives the retry screen through a simulated window and run loop. The fixture puts a plain
 * presenter on screen, present() shows the screen over it, and setOnline() decides what the
 * reachability check answers when the button is tapped. The callback given to the screen writes
 * runs and stillPresentedWhenRun, which the tests then read to learn how often it ran and whether
 * the screen was still up. Parts of the dismissal happen on later turns of the run loop, so where
 * a test drains the loop decides which state it sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GlobalVariables.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Reachability.h"
#include "shell/NoInternetViewController.h"
#include "shell/ShellScenes.h"
#include "uikit/HexColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

class NoInternetViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so the shop colour and the scenes set after it are the ones the
        // test works with.
        kit::testing::resetPlatform();
        GlobalVariables::shared().ShopSetting.APPColor = "#8E44AD";
        registerTabBarScenes();
        presenter = kit::make<kit::UIViewController>();
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        kit::RunLoop::main().runUntilIdle();
    }

    // Presented the way the splash does it: from "Main", not animated.
    void present(bool withCallback) {
        screen = kit::UIStoryboard("Main").instantiateViewController<NoInternetViewController>(
            "NoInternetViewController");
        ASSERT_NE(screen, nullptr);
        if (withCallback) {
            screen->callback = [this] {
                ++runs;
                // Compared inside the callback, because after the tap returns the presenter no
                // longer holds the screen and the order could not be told.
                stillPresentedWhenRun = presenter->presentedViewController() == screen;
            };
        }
        presenter->present(screen, false);
        kit::RunLoop::main().runUntilIdle();
    }

    static void setOnline(bool online) {
        // The source ignores the host name it is asked about. Offline is a known answer with no
        // flag set (0), not an empty optional.
        kit::Reachability::setSource([online](const std::string&) -> std::optional<std::uint32_t> {
            return online ? kit::ReachabilityFlags::reachable : 0u;
        });
    }

    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UIViewController> presenter;
    std::shared_ptr<NoInternetViewController> screen;
    int runs = 0;
    bool stillPresentedWhenRun = false;
};

TEST_F(NoInternetViewControllerTest, Load_ConnectsTheOutletsAndPaintsThePanelInTheShopColour) {
    kit::UIImage::registerNamed("ic_wifi",
                                std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "ic_wifi"}));
    present(false);
    auto panel = screen->vw_container.lock();
    ASSERT_NE(panel, nullptr);
    // The setting has six digits and the expected colour eight, so "#8E44AD" has to come out fully
    // opaque.
    EXPECT_EQ(panel->backgroundColor(), kit::HexColor::color("#8E44ADFF"));
    ASSERT_NE(screen->lbl_nointernet.lock(), nullptr);
    EXPECT_EQ(screen->lbl_nointernet.lock()->text(),
              std::optional<std::string>("اتصال به اینترنت برقرار نیست"));
    ASSERT_NE(screen->img_wifi.lock(), nullptr);
    ASSERT_NE(screen->img_wifi.lock()->image(), nullptr);
    EXPECT_EQ(screen->img_wifi.lock()->image()->name(), "ic_wifi");
    auto button = screen->btn_tryagain.lock();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(kit::UIControlState::normal), std::optional<std::string>("تلاش مجدد"));
}

struct TapCase {
    const char* name;
    bool online;
    bool withCallback;
    int taps;
    int expectedRuns;
    bool dismissed;
};

class NoInternetTapTest : public NoInternetViewControllerTest,
                          public ::testing::WithParamInterface<TapCase> {};

TEST_P(NoInternetTapTest, TryAgain_ByNetwork_RunsTheCallbackOnceBeforeAnAnimatedDismissal) {
    const TapCase& c = GetParam();
    present(c.withCallback);
    setOnline(c.online);
    auto button = screen->btn_tryagain.lock();
    ASSERT_NE(button, nullptr);

    for (int tap = 0; tap < c.taps; ++tap) {
        EXPECT_FALSE(button->simulateTap().has_value()) << "tap " << tap;
    }

    EXPECT_EQ(runs, c.expectedRuns);
    // Without an expected run the flag keeps its initial false, so checking it would fail for no
    // reason.
    if (c.expectedRuns > 0) {
        EXPECT_TRUE(stillPresentedWhenRun) << "the callback runs before the dismissal";
    }
    if (!c.dismissed) {
        // Drains the loop before looking, so a dismissal that was merely queued would be noticed
        // too.
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(presenter->presentedViewController(), screen);
        return;
    }
    // Checked before the loop runs again: the presenter lets go of the screen at once, while the
    // screen itself is still on its way out.
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(screen->appearanceState(), kit::UIViewController::AppearanceState::disappearing)
        << "an animated dismissal ends on a later turn";
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->appearanceState(), kit::UIViewController::AppearanceState::disappeared);
}

// Three offline taps show that retrying neither runs the callback nor closes the screen. The last
// case shows that an unset callback does not stop the dismissal.
INSTANTIATE_TEST_SUITE_P(Network, NoInternetTapTest,
                         ::testing::Values(TapCase{"Offline", false, true, 3, 0, false},
                                           TapCase{"Online", true, true, 1, 1, true},
                                           TapCase{"OnlineWithoutCallback", true, false, 1, 0, true}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app
