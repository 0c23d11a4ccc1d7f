/*
 * Tests a container that shows a centre screen and slides a menu in from the right. The
 * controllers write their lifecycle calls to one shared log, so the tests can compare the exact
 * order of calls across screens. The fixture builds the drawer without showing it; a test calls
 * `showRoot` to put it in a window, and clears the log to leave out the calls it does not care
 * about. Further tests cover the pan gesture masks, the bounce preview and the defaults.
 */
#include <gtest/gtest.h>

#include "../uikit/RecordingController.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/SideDrawerController.h"
#include "uikit/UIWindow.h"

namespace {

using kit::DrawerGestureMode;
using kit::DrawerPanArea;
using kit::DrawerSide;
using kit::SideDrawerController;
using testkit::RecordingController;
using Lines = std::vector<std::string>;

class SideDrawerControllerTest : public ::testing::Test {
  protected:
    // The controllers are made after the reset and share one log. The left side gets no drawer,
    // which the test of a missing side relies on.
    void SetUp() override {
        kit::testing::resetPlatform();
        center = kit::make<RecordingController>("Tabs", log);
        menu = kit::make<RecordingController>("Menu", log);
        drawer = kit::make<SideDrawerController>(center, nullptr, menu);
        drawer->setMaximumRightDrawerWidth(300);
        window = kit::make<kit::UIWindow>();
    }
    void showRoot() {
        window->setRootViewController(drawer);
        window->makeKeyAndVisible();
    }
    testkit::Log log = testkit::makeLog();
    std::shared_ptr<RecordingController> center;
    std::shared_ptr<RecordingController> menu;
    std::shared_ptr<SideDrawerController> drawer;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(SideDrawerControllerTest, BuildingTheRoot_LoadsTheDrawerButOnlyTheCentreAppears) {
    log->clear();
    showRoot();
    // The menu's view is loaded along with the drawer but stays hidden, so it gets no appearance
    // calls.
    EXPECT_EQ(*log,
              (Lines{"Menu viewDidLoad", "Tabs viewDidLoad", "Tabs viewWillAppear", "Tabs viewDidAppear"}));
    EXPECT_TRUE(menu->view()->isHidden());
    EXPECT_EQ(drawer->visibleChildViewController(), center);
}

TEST_F(SideDrawerControllerTest, Toggle_OpensAndClosesTheDrawerWithItsAppearance) {
    showRoot();
    log->clear();
    bool finished = false;
    // The side counts as open as soon as the call returns, while the completion waits for the run
    // loop.
    drawer->toggleDrawerSide(DrawerSide::right, true, [&](bool done) { finished = done; });
    EXPECT_EQ(drawer->openSide(), DrawerSide::right);
    kit::RunLoop::main().pump();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(menu->view()->isHidden());
    // The right drawer sits against the window's right edge: 375 - 300 = 75. The centre moves left
    // by the same 300.
    EXPECT_EQ(menu->view()->frame(), (kit::CGRect{75, 0, 300, 667}));
    EXPECT_EQ(center->view()->frame().minX(), -300);
    EXPECT_EQ(drawer->visibleChildViewController(), menu);

    drawer->toggleDrawerSide(DrawerSide::right, false);
    EXPECT_EQ(drawer->openSide(), DrawerSide::none);
    // The log has no line from the centre, so opening and closing the drawer must not send the
    // centre appearance calls.
    EXPECT_EQ(*log, (Lines{"Menu viewWillAppear", "Menu viewDidAppear", "Menu viewWillDisappear",
                           "Menu viewDidDisappear"}));
}

TEST_F(SideDrawerControllerTest, Toggle_ASideWithoutDrawer_StaysClosed) {
    showRoot();
    // Starts as true, so that false afterwards proves the completion ran and reported failure.
    bool finished = true;
    drawer->toggleDrawerSide(DrawerSide::left, false, [&](bool done) { finished = done; });
    kit::RunLoop::main().pump();
    EXPECT_EQ(drawer->openSide(), DrawerSide::none);
    EXPECT_FALSE(finished);
}

// `mask` holds the allowed gestures, `area` is where the pan starts, and `opens` is the expected
// outcome.
struct PanCase {
    std::uint32_t mask;
    DrawerPanArea area;
    bool opens;
};

class DrawerPanTest : public SideDrawerControllerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(DrawerPanTest, Pan_OpensOnlyWhereTheMaskAllows) {
    showRoot();
    drawer->setOpenDrawerGestureModeMask(GetParam().mask);
    auto refusal = drawer->simulatePanOpen(DrawerSide::right, GetParam().area);
    // An empty refusal means the pan was accepted. The open side is checked too, so a pan that is
    // refused must leave the drawer closed.
    EXPECT_EQ(!refusal, GetParam().opens) << refusal.value_or("");
    EXPECT_EQ(drawer->openSide() == DrawerSide::right, GetParam().opens);
}

// The centre mask also covers a pan on the navigation bar, but the navigation bar mask does not
// cover the rest of the centre.
INSTANTIATE_TEST_SUITE_P(
    Masks, DrawerPanTest,
    ::testing::Values(PanCase{DrawerGestureMode::centerView, DrawerPanArea::centerView, true},
                      PanCase{DrawerGestureMode::centerView, DrawerPanArea::navigationBar, true},
                      PanCase{DrawerGestureMode::navigationBar, DrawerPanArea::navigationBar, true},
                      PanCase{DrawerGestureMode::navigationBar, DrawerPanArea::centerView, false},
                      PanCase{DrawerGestureMode::none, DrawerPanArea::navigationBar, false}));

TEST_F(SideDrawerControllerTest, PanClose_HonoursTheCloseMask) {
    showRoot();
    drawer->openDrawerSide(DrawerSide::right, false);
    // No close mask has been set yet, so the default one refuses the pan. The drawer stays open,
    // which the second attempt needs.
    EXPECT_EQ(drawer->simulatePanClose(DrawerPanArea::centerView),
              "the close gesture mask does not allow it");
    drawer->setCloseDrawerGestureModeMask(DrawerGestureMode::centerView);
    EXPECT_EQ(drawer->simulatePanClose(DrawerPanArea::centerView), std::nullopt);
    EXPECT_EQ(drawer->openSide(), DrawerSide::none);
}

TEST_F(SideDrawerControllerTest, BouncePreview_IsRecordedEvenWithoutADrawer) {
    // Neither side has a drawer here. The preview is still recorded, with `hasDrawer` telling the
    // two situations apart.
    auto lone = kit::make<SideDrawerController>(kit::make<kit::UIViewController>(), nullptr, nullptr);
    lone->bouncePreview(DrawerSide::right);
    auto effect = kit::Effects::shared().last(kit::EffectKind::drawerBounce);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->field("side"), "right");
    EXPECT_EQ(effect->field("hasDrawer"), "false");
    EXPECT_EQ(lone->lastBouncePreviewSide(), DrawerSide::right);
}

TEST_F(SideDrawerControllerTest, SetCenter_SwapsTheVisibleScreen) {
    showRoot();
    auto next = kit::make<RecordingController>("Login", log);
    log->clear();
    drawer->setCenterViewController(next);
    // The new screen is told of its parent before its view loads, and the old one is detached only
    // after both appearance changes end. Moving a call would change what a screen can rely on
    // inside its callbacks.
    EXPECT_EQ(*log, (Lines{"Login willMove", "Tabs viewWillDisappear", "Login viewDidLoad",
                           "Login viewWillAppear", "Tabs viewDidDisappear", "Login viewDidAppear",
                           "Tabs willMove(none)", "Tabs didMove(none)", "Login didMove"}));
    EXPECT_EQ(center->parent(), nullptr);
    EXPECT_EQ(next->view()->superview(), drawer->view());
}

TEST_F(SideDrawerControllerTest, Defaults_AndTheParallaxState) {
    auto plain = kit::make<SideDrawerController>(kit::make<kit::UIViewController>(), nullptr, nullptr);
    EXPECT_EQ(plain->maximumLeftDrawerWidth(), 280);
    auto state = kit::DrawerVisualState::parallax(20);
    EXPECT_EQ(state.name, "parallax");
    EXPECT_EQ(state.factor, 20);
}

}  // namespace
