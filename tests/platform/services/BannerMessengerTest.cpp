/*
 * Shows banners through the shared messenger and follows them on the run loop's simulated clock.
 * Each banner leaves two traces that the tests read: an entry in the shared effects log, whose
 * fields are all text, and a live view added to the window or to the navigation controller's view.
 * Messenger and log are singletons, so the fixture resets the platform before it builds its
 * window.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/BannerMessenger.h"
#include "services/Effects.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

using kit::BannerMessenger;
using kit::UIColor;

class BannerMessengerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        navigation = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    static void statusBanner(const std::string& title, double seconds) {
        BannerMessenger::shared().showStatusBarBanner(title, UIColor(0.9, 0.3, 0.2, 1), UIColor::white(),
                                                      kit::UIFont::named("IRANSans", 11), seconds);
    }
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(BannerMessengerTest, StatusBarBanner_IsRecordedAndShownOverTheStatusBar) {
    statusBanner("خطا", 4);
    auto effect = kit::Effects::shared().last(kit::EffectKind::banner);
    ASSERT_TRUE(effect);
    // Colours are written as eight hex digits, red, green, blue, alpha, with halves rounded up:
    // 0.9 × 255 = 229.5 gives E6 (230), 0.3 gives 76.5 and so 4D (77), 0.2 gives exactly 51, or
    // 33.
    EXPECT_EQ(effect->fields, (std::map<std::string, std::string>{{"placement", "statusBar"},
                                                                  {"title", "خطا"},
                                                                  {"background", "#E64D33FF"},
                                                                  {"titleColor", "#FFFFFFFF"},
                                                                  {"font", "IRANSans 11"},
                                                                  {"duration", "4"}}));
    auto view = BannerMessenger::shared().currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), window);
    EXPECT_EQ(view->frame(), (kit::CGRect{0, 0, 375, 20}));
}

TEST_F(BannerMessengerTest, StatusBarBanner_GoesAwayOnTheClockAfterItsDuration) {
    statusBanner("a", 8);
    // Stops 0.1 s short of the 8 s duration, so the next step lands on the end itself and proves
    // the banner goes then and not later.
    kit::RunLoop::main().advance(7.9);
    EXPECT_TRUE(BannerMessenger::shared().current());
    kit::RunLoop::main().advance(0.1);
    EXPECT_FALSE(BannerMessenger::shared().current());
    // The one subview left was there before the banner, so the banner's view has left the window
    // as well as the messenger.
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(BannerMessengerTest, NewBanner_ReplacesTheShowingOneAndKeepsItsOwnTime) {
    statusBanner("first", 3);
    kit::RunLoop::main().advance(2);
    statusBanner("second", 5);
    // One lasting subview plus one banner: the first banner's view is removed when the second
    // arrives, not stacked under it.
    EXPECT_EQ(window->subviews().size(), 2u);
    // The first banner would end at 3 s and the second runs from 2 s to 7 s. This step reaches 3.5
    // s, where a leftover timer of the first would wrongly hide the second; the later step of 3.5
    // reaches 7 s.
    kit::RunLoop::main().advance(1.5);  // past the first banner's end
    ASSERT_TRUE(BannerMessenger::shared().current());
    EXPECT_EQ(BannerMessenger::shared().current()->title, "second");
    kit::RunLoop::main().advance(3.5);
    EXPECT_FALSE(BannerMessenger::shared().current());
}

TEST_F(BannerMessengerTest, NavigationBarBanner_SitsUnderTheBarWithTheMessengersTiming) {
    // No duration is passed here, so the recorded 3 comes from the messenger, and advancing by its
    // constant must end the banner.
    BannerMessenger::shared().showNavigationBarBanner("بروزرسانی شد", UIColor::white(), UIColor::green(), {},
                                                      navigation);
    auto view = BannerMessenger::shared().currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), navigation->view());
    EXPECT_EQ(view->frame().minY(), 64);
    EXPECT_EQ(kit::Effects::shared().last(kit::EffectKind::banner)->field("duration"), "3");
    kit::RunLoop::main().advance(BannerMessenger::navigationBarDuration);
    EXPECT_FALSE(BannerMessenger::shared().current());
}

TEST_F(BannerMessengerTest, Tap_WithoutAnAction_HidesTheBanner) {
    statusBanner("a", 4);
    BannerMessenger::shared().tapCurrent();
    EXPECT_FALSE(BannerMessenger::shared().current());
    int tapped = 0;
    BannerMessenger::shared().showStatusBarBanner("b", UIColor::red(), UIColor::white(), std::nullopt, 4,
                                                  [&] { ++tapped; });
    // With an action given, the tap runs it once.
    BannerMessenger::shared().tapCurrent();
    EXPECT_EQ(tapped, 1);
}

}  // namespace
