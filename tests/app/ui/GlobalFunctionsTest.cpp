/*
 * Calls the banner and reachability helpers of GlobalFunctions and reads back what they left in
 * shared objects. Banner tests go through a helper or the ShellHooks hook, then look at the
 * current banner or view of the shared BannerMessenger. The network test replaces the source
 * behind Reachability and compares the yes or no answer for each set of flags. Since the messenger
 * outlives a single test, the fixture resets the platform before it builds anything else.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ShellHooks.h"
#include "foundation/Testing.h"
#include "services/BannerMessenger.h"
#include "services/Reachability.h"
#include "ui/GlobalFunctions.h"
#include "ui/SystemFontOverride.h"
#include "ui/UIColorExt.h"
#include "uikit/Object.h"
#include "uikit/UINavigationController.h"

namespace app {
namespace {

using UIColorExt::my;

class GlobalFunctionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset runs first, so the font override and the navigation controller are both set up
        // on the fresh platform.
        kit::testing::resetPlatform();
        SystemFontOverride::install();
        navigation_ = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
    }

    // EXPECT_TRUE records a missing banner without stopping the test, so an empty static banner is
    // handed back instead of dereferencing an empty optional. The caller's comparisons then still
    // run and report.
    static const kit::Banner& shown() {
        const auto& banner = kit::BannerMessenger::shared().current();
        EXPECT_TRUE(banner);
        static const kit::Banner none;
        return banner ? *banner : none;
    }

    std::shared_ptr<kit::UINavigationController> navigation_;
};

enum class Call { successWhistle, success, error, warningWhistle };

// One row of the banner table: the inputs of a call, then the look expected from it.
struct BannerCase {
    // Serves both as the title passed to the helper and as the label of a failed check.
    const char* what;
    Call call;
    // Matters to success and error only; the two whistle calls take no controller.
    bool withNavigation;
    std::optional<double> duration;  // none: the call's default
    kit::BannerPlacement placement;
    kit::UIColor background;
    kit::UIColor text;
    std::optional<kit::UIFont> font;  // none: the messenger's own
    // Kept apart from duration because the two can differ: a success in a navigation bar given 10
    // is still expected to last navigationTime.
    double shownFor;
};

// Turns a table row into a real call. With no duration the argument is left out altogether, so the
// helper's own default is what gets tested. The test is on presence, not on value, so a duration
// of 0 would still be passed on.
void show(Call call, const std::string& title, const std::shared_ptr<kit::UINavigationController>& navigation,
          std::optional<double> duration) {
    switch (call) {
        case Call::successWhistle:
            duration ? GlobalFunctions::showSuccessWhistle(title, *duration)
                     : GlobalFunctions::showSuccessWhistle(title);
            break;
        case Call::success:
            duration ? GlobalFunctions::showSuccess(title, navigation, *duration)
                     : GlobalFunctions::showSuccess(title, navigation);
            break;
        case Call::error:
            duration ? GlobalFunctions::showError(title, navigation, *duration)
                     : GlobalFunctions::showError(title, navigation);
            break;
        case Call::warningWhistle:
            duration ? GlobalFunctions::showWarningWhistle(title, *duration)
                     : GlobalFunctions::showWarningWhistle(title);
            break;
    }
}

// Without a controller the duration counts: success alone lasts 3 by default and 10 when given 10.
// With a controller the banner moves to the navigation bar, carries no font of its own and keeps
// the messenger's fixed time.
TEST_F(GlobalFunctionsTest, Banners_ByCallNavigationAndDuration_ShowTheirKindColoursFontAndTime) {
    using kit::BannerPlacement;
    const kit::UIColor green = UIColorExt::color(my::priceColor);
    const kit::UIColor offWhite = UIColorExt::color(my::white);
    const kit::UIColor danger = UIColorExt::color(my::danger);
    const kit::UIColor pureWhite = kit::UIColor::white();
    // Success and both whistles are expected in this font; an error outside a navigation bar takes
    // the smaller one below.
    const auto medium = kit::UIFont::named("IRANSans-bold", 13);
    const auto small = kit::UIFont::named("IRANSans", 11);
    const double navigationTime = kit::BannerMessenger::navigationBarDuration;
    const BannerCase cases[] = {
        {"success whistle",
         Call::successWhistle,
         false,
         {},
         BannerPlacement::statusBar,
         green,
         offWhite,
         medium,
         8},
        {"success whistle 5", Call::successWhistle, false, 5, BannerPlacement::statusBar, green, offWhite,
         medium, 5},
        {"success in nav",
         Call::success,
         true,
         {},
         BannerPlacement::navigationBar,
         green,
         offWhite,
         {},
         navigationTime},
        {"success in nav 10",
         Call::success,
         true,
         10,
         BannerPlacement::navigationBar,
         green,
         offWhite,
         {},
         navigationTime},
        {"success alone", Call::success, false, {}, BannerPlacement::statusBar, green, offWhite, medium, 3},
        {"success alone 10", Call::success, false, 10, BannerPlacement::statusBar, green, offWhite, medium,
         10},
        {"error in nav",
         Call::error,
         true,
         {},
         BannerPlacement::navigationBar,
         danger,
         pureWhite,
         {},
         navigationTime},
        {"error alone", Call::error, false, {}, BannerPlacement::statusBar, danger, pureWhite, small, 4},
        {"error alone 6", Call::error, false, 6, BannerPlacement::statusBar, danger, pureWhite, small, 6},
        {"warning",
         Call::warningWhistle,
         false,
         {},
         BannerPlacement::statusBar,
         danger,
         pureWhite,
         medium,
         8},
        {"warning 2", Call::warningWhistle, false, 2, BannerPlacement::statusBar, danger, pureWhite, medium,
         2},
    };
    // The platform is not reset between rows, so each call has to replace the banner before it.
    // The titles are all different, which makes the title check catch a banner left over from an
    // earlier row.
    for (const auto& c : cases) {
        show(c.call, c.what, c.withNavigation ? navigation_ : nullptr, c.duration);
        const kit::Banner& banner = shown();
        EXPECT_EQ(banner.title, c.what);
        EXPECT_EQ(banner.placement, c.placement) << c.what;
        EXPECT_EQ(banner.backgroundColor, c.background) << c.what;
        EXPECT_EQ(banner.titleColor, c.text) << c.what;
        // A row with no font passes only if the banner has none either.
        EXPECT_EQ(banner.font, c.font) << c.what;
        EXPECT_EQ(banner.duration, c.shownFor) << c.what;
        EXPECT_EQ(banner.imageCount, 0u) << c.what;
    }
}

TEST_F(GlobalFunctionsTest, NavigationBanner_GivenController_ShowsInsideThatControllersView) {
    GlobalFunctions::showError("خطا", navigation_);
    const auto view = kit::BannerMessenger::shared().currentView();
    // Stops here on null, because the next check dereferences the view.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->superview(), navigation_->view());
}

// The hook is filled by installCartBanners, so that call has to come before the hook is used. A
// warning sent this way is expected on red, while showWarningWhistle uses the danger colour.
TEST_F(GlobalFunctionsTest, CartBanners_EachKind_ReachTheMatchingBanner) {
    GlobalFunctions::installCartBanners();
    const auto& hook = ShellHooks::shared().showBanner;
    ASSERT_TRUE(hook);
    const struct {
        ShellHooks::BannerKind kind;
        kit::UIColor background;
        kit::UIColor text;
    } cases[] = {
        {ShellHooks::BannerKind::success, UIColorExt::color(my::priceColor), UIColorExt::color(my::white)},
        {ShellHooks::BannerKind::warning, UIColorExt::color(my::red), kit::UIColor::white()},
        {ShellHooks::BannerKind::error, UIColorExt::color(my::danger), kit::UIColor::white()},
    };
    for (const auto& c : cases) {
        // The three kinds share one title and one duration, so the colours are what tell them
        // apart; warning and error differ in the background alone.
        hook(c.kind, "بروزرسانی شد", 5);
        const kit::Banner& banner = shown();
        EXPECT_EQ(banner.placement, kit::BannerPlacement::statusBar);
        EXPECT_EQ(banner.title, "بروزرسانی شد");
        EXPECT_EQ(banner.backgroundColor, c.background);
        EXPECT_EQ(banner.titleColor, c.text);
        EXPECT_EQ(banner.duration, 5);
    }
}

// Connected means that bit 2 is set and bit 4 is clear. The value 6 is 2 + 4 and so counts as
// offline, while bits 1, 16, 17 and 18 by position or value change nothing in either direction. A
// read that yields no flags counts as offline too.
TEST_F(GlobalFunctionsTest, IsConnectedToNetwork_Flags_NeedReachableWithoutConnectionRequired) {
    const struct {
        const char* what;
        std::optional<std::uint32_t> flags;
        bool connected;
    } cases[] = {
        {"reachable", 2, true},
        {"reachable, connection required", 6, false},
        {"connection required only", 4, false},
        {"nothing", 0, false},
        {"failed read", std::nullopt, false},
        {"reachable with other bits", 2 | 1 | (1u << 16) | (1u << 17) | (1u << 18), true},
        {"other bits without reachable", 1 | (1u << 18), false},
    };
    for (const auto& c : cases) {
        std::string asked;
        // The closure holds references to locals of this pass, so it may only be used within it;
        // the next pass installs its own source.
        kit::Reachability::setSource([&c, &asked](const std::string& address) {
            asked = address;
            return c.flags;
        });
        EXPECT_EQ(GlobalFunctions::isConnectedToNetwork(), c.connected) << c.what;
        // The string starts empty, so a match also proves that the source was really consulted.
        EXPECT_EQ(asked, "0.0.0.0") << c.what;
    }
}

}  // namespace
}  // namespace app
