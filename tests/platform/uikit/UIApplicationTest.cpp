/*
 * Exercises the application object: launching, moving between active and background, opening
 * addresses, and the metrics of screen, bars and device. A recording delegate and a noting handler
 * write down the calls they get, and the tests compare those lists, so order counts as much as
 * content. The application, screen and device are shared objects, which is why the fixture resets
 * the platform before each test.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIApplication;
using Lines = std::vector<std::string>;

// Writes each call it gets; the window it had when launching finished is kept for the test.
class RecordingDelegate : public kit::UIApplicationDelegate {
  public:
    bool didFinishLaunchingWithOptions(UIApplication&, const kit::LaunchOptions*) override {
        // Read during launch because the window is shown only afterwards. The word "none" covers
        // both a missing window and one already visible, so the "hidden" line proves that a window
        // existed and was not yet on screen.
        auto shown = window();
        log.push_back(std::string("didFinishLaunching, window ") +
                      (shown && shown->isHidden() ? "hidden" : "none"));
        return true;
    }
    std::uint32_t supportedInterfaceOrientations(UIApplication&,
                                                 const std::shared_ptr<kit::UIWindow>&) override {
        // Answers from a field the test can change, so a new value takes effect at the next
        // question without setting the delegate again.
        return lock;
    }
    void applicationDidBecomeActive(UIApplication&) override { log.push_back("didBecomeActive"); }
    void applicationWillResignActive(UIApplication&) override { log.push_back("willResignActive"); }
    void applicationDidEnterBackground(UIApplication&) override { log.push_back("didEnterBackground"); }
    void applicationWillEnterForeground(UIApplication&) override { log.push_back("willEnterForeground"); }
    Lines log;
    std::uint32_t lock = kit::UIInterfaceOrientationMask::portrait;
};

// Takes every address and notes it.
class NotingHandler : public kit::UIApplicationURLHandler {
  public:
    // Matches only at the start of the text, so an address that merely contains "https:" further
    // on is refused.
    bool canOpen(const std::string& url) override { return url.rfind("https:", 0) == 0; }
    void open(const std::string& url, const std::map<std::string, std::string>&,
              std::function<void(bool)> completion) override {
        opened.push_back(url);
        // The completion may be empty, and calling an empty std::function throws.
        if (completion) completion(true);
    }
    Lines opened;
};

class UIApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIApplicationTest, Launch_MakesTheWindowFromTheStoryboardAsksTheDelegateThenShowsIt) {
    // The factory is registered under the same storyboard and scene names that the next line marks
    // as initial; launch uses that pair to build the root controller.
    kit::UIStoryboard::registerScene("Main", "Splash", [] { return kit::make<kit::UIViewController>(); });
    kit::UIStoryboard::setInitialScene("Main", "Splash");
    auto delegate = std::make_shared<RecordingDelegate>();

    EXPECT_TRUE(UIApplication::shared().launch(delegate));

    // One list shows the whole order: the window exists but is hidden while the delegate finishes
    // launching, and the app becomes active after that.
    EXPECT_EQ(delegate->log, (Lines{"didFinishLaunching, window hidden", "didBecomeActive"}));
    auto window = UIApplication::shared().keyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, delegate->window());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->rootViewController()->storyboardIdentifier(), "Splash");
    EXPECT_EQ(UIApplication::shared().delegate(), delegate);
}

TEST_F(UIApplicationTest, LifeCycle_CallsTheDelegateAndPostsOnce) {
    auto delegate = std::make_shared<RecordingDelegate>();
    UIApplication::shared().launch(delegate);
    int activations = 0;
    // Added after the launch, so the activation that belongs to launching is not counted.
    auto token = kit::NotificationCenter::defaultCenter().addObserver(
        UIApplication::didBecomeActiveNotification, [&](const kit::Notification&) { ++activations; });
    // Drops the launch lines, leaving only what the calls below cause.
    delegate->log.clear();
    auto& application = UIApplication::shared();
    application.becomeActive();  // already active
    // Leaving takes two delegate calls, resigning active and then entering the background. Coming
    // back takes two as well and gives the single notification that is counted.
    application.enterBackground();
    application.enterForeground();

    EXPECT_EQ(delegate->log,
              (Lines{"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(application.applicationState(), kit::UIApplicationState::active);
}

TEST_F(UIApplicationTest, SupportedOrientations_AreTheDelegatesAnswer) {
    auto delegate = std::make_shared<RecordingDelegate>();
    UIApplication::shared().setDelegate(delegate);
    // The mask has one bit per orientation: portrait alone is 2, and all four together are 2 + 4 +
    // 8 + 16 = 30.
    EXPECT_EQ(UIApplication::shared().supportedInterfaceOrientations(), 2u);
    delegate->lock = kit::UIInterfaceOrientationMask::all;
    EXPECT_EQ(UIApplication::shared().supportedInterfaceOrientations(), 30u);
}

TEST_F(UIApplicationTest, OpenURL_GoesThroughTheHandlerAndNothingOpensWithoutOne) {
    auto& application = UIApplication::shared();
    EXPECT_FALSE(application.canOpenURL("https://shop.example/pay"));
    // The result starts as true, so reading false later proves that the completion wrote it.
    bool answered = false, result = true;
    application.open("https://shop.example/pay", {}, [&](bool opened) {
        answered = true;
        result = opened;
    });
    // With no handler set the completion still gets an answer, but the test pumps the main run
    // loop before relying on it.
    kit::RunLoop::main().pump();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);

    auto handler = std::make_shared<NotingHandler>();
    application.setURLHandler(handler);
    EXPECT_TRUE(application.openURL("https://shop.example/pay"));
    // The handler's own check refuses this scheme, so its open is not called and the list below
    // holds one address.
    EXPECT_FALSE(application.openURL("javascript:alert(1)"));
    EXPECT_EQ(handler->opened, Lines{"https://shop.example/pay"});
}

TEST_F(UIApplicationTest, OpenURL_ThatTheHandlerTakes_PutsTheAppInTheBackgroundUntilItComesBack) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& application = UIApplication::shared();
    application.launch(delegate);
    application.setURLHandler(std::make_shared<NotingHandler>());
    delegate->log.clear();

    // Goes first, while the app is still active: a refused address must cause no state change and
    // no delegate calls.
    application.open("javascript:alert(1)");
    EXPECT_EQ(application.applicationState(), kit::UIApplicationState::active) << "refused: the app stays";
    application.open("https://shop.example/pay");
    EXPECT_EQ(application.applicationState(), kit::UIApplicationState::background);
    EXPECT_EQ(delegate->log, (Lines{"willResignActive", "didEnterBackground"}));

    // Nothing brings the app back by itself after an address opens; the return has to be
    // simulated.
    application.enterForeground();
    EXPECT_EQ(application.applicationState(), kit::UIApplicationState::active);
    EXPECT_EQ(delegate->log,
              (Lines{"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}));
}

TEST_F(UIApplicationTest, ScreenAndBars_HaveThePhonesMetrics) {
    EXPECT_EQ(kit::UIScreen::main().bounds(), (kit::CGRect{0, 0, 375, 667}));
    EXPECT_EQ(kit::UIScreen::main().scale(), 2);
    EXPECT_EQ(UIApplication::shared().statusBarFrame(), (kit::CGRect{0, 0, 375, 20}));
    // Takes a size only, and the origin stays at zero. The change would reach later tests without
    // the reset in the fixture.
    kit::UIScreen::main().setBounds({320, 480});
    EXPECT_EQ(kit::UIScreen::main().bounds(), (kit::CGRect{0, 0, 320, 480}));
    EXPECT_EQ(static_cast<int>(kit::UIStatusBarStyle::lightContent), 1);
}

TEST_F(UIApplicationTest, DeviceOrientationWrite_IsRecordedAndLeavesTheScreenAlone) {
    auto& device = kit::UIDevice::current();
    // Two different values are written so that both the count and the last one can be checked: the
    // log keeps each write, while the orientation reads as the latest.
    device.setValue(static_cast<int>(kit::UIInterfaceOrientation::landscapeLeft), "orientation");
    device.setValue(static_cast<int>(kit::UIInterfaceOrientation::portrait), "orientation");
    ASSERT_EQ(device.keyWrites().size(), 2u);
    EXPECT_EQ(device.orientation(), kit::UIDeviceOrientation::portrait);
    EXPECT_EQ(static_cast<int>(device.orientation()), 1);
    // Even after the landscape write the bounds are not swapped to 667 by 375.
    EXPECT_EQ(kit::UIScreen::main().bounds().size, (kit::CGSize{375, 667}));
}

}  // namespace
