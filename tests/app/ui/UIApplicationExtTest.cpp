/*
 * Checks three application-wide helpers: finding the view controller on show, choosing the layout
 * direction from the customer's language, and opening web addresses. The controller tests build
 * small hierarchies of tabs, stacks and presentations and compare the result by pointer. The other
 * two are tables driven through shared state, namely the current customer and the log of effects,
 * which each row sets or clears before it calls the helper.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "ui/UIApplicationExt.h"
#include "uikit/Object.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"

namespace app {
namespace {

class UIApplicationExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    static std::shared_ptr<kit::UIViewController> screen() { return kit::make<kit::UIViewController>(); }
};

// The search goes down through containers: from the tab bar to its selected tab, from there to the
// top of the navigation stack, which is detail.
TEST_F(UIApplicationExtTest, TopViewController_Containers_FollowsToTheScreenOnShow) {
    const auto home = screen();
    const auto detail = screen();
    const auto stack = kit::make<kit::UINavigationController>(home);
    stack->pushViewController(detail, false);
    const auto other = screen();
    const auto tabs = kit::make<kit::UITabBarController>();
    tabs->setViewControllers({other, stack});
    // The stack sits at index 1, so a search that took the first tab would return other and fail.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(tabs), detail);
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(stack), detail);

    // A presentation from inside the tabs is hosted by the tab bar, whose selected tab is asked first.
    detail->loadViewIfNeeded();
    // The new screen is deliberately not the expected result: the search goes into the selected
    // tab before it looks at what the tab bar presents.
    detail->present(screen(), false);
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(tabs), detail);

    const auto plain = screen();
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(plain), plain);
    const auto popup = screen();
    const auto sheet = screen();
    plain->loadViewIfNeeded();
    plain->present(popup, false);
    popup->loadViewIfNeeded();
    popup->present(sheet, false);
    // Presentations are followed to the end of the chain, from plain to popup to sheet, not just
    // one step.
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(plain), sheet);
    // A null start gives null, so callers can pass a root that does not exist yet.
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(nullptr), nullptr);
}

// With no selected tab to go into, the search stops at the container and returns it, not null.
TEST_F(UIApplicationExtTest, TopViewController_TabBarWithoutTabs_IsTheTabBarItself) {
    const auto tabs = kit::make<kit::UITabBarController>();
    EXPECT_EQ(UIApplicationExt::topViewControllerWithController(tabs), tabs);
}

// The language must match "en" exactly: "en-US" and the empty text leave the direction
// unspecified.
TEST_F(UIApplicationExtTest, MySemantic_ByLanguage_ForcesRightToLeftOnlyForEnglish) {
    const struct {
        const char* language;
        kit::UISemanticContentAttribute semantic;
    } cases[] = {
        {"", kit::UISemanticContentAttribute::unspecified},
        {"fa", kit::UISemanticContentAttribute::unspecified},
        {"en-US", kit::UISemanticContentAttribute::unspecified},
        {"en", kit::UISemanticContentAttribute::forceRightToLeft},
    };
    for (const auto& c : cases) {
        // The helper takes no argument and reads the shared customer, so each row writes its
        // language there first.
        currentCustomer().default_language = c.language;
        EXPECT_EQ(UIApplicationExt::MySemantic(), c.semantic) << c.language;
    }
    // 4 is the raw value UIKit gives to forceRightToLeft.
    EXPECT_EQ(static_cast<int>(kit::UISemanticContentAttribute::forceRightToLeft), 4);
}

// Only web addresses leave; any other (but an empty one) is listed as refused, and none is dialled.
TEST_F(UIApplicationExtTest, OpenWebAddress_ByScheme_OpensWebAndListsTheRestAsRefused) {
    kit::URLOpener::install();
    const struct {
        const char* address;
        bool opened;
        bool refused;
    } cases[] = {
        {"https://shop.example/club", true, false},
        {"javascript:alert(1)", false, true},
        {"tel:02112345678", false, true},
        {"file:///etc/passwd", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        // The log is shared and grows with each call, so without clearing it the counts of earlier
        // rows would add to this one.
        kit::Effects::shared().clear();
        UIApplicationExt::openWebAddress(c.address);
        EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openURL), c.opened ? 1u : 0u) << c.address;
        const auto refused = kit::Effects::shared().entries(kit::EffectKind::openRefused);
        // The size is asserted, not just expected, because the next step reads refused[0]. The
        // empty address leaves no entry of either kind.
        ASSERT_EQ(refused.size(), c.refused ? 1u : 0u) << c.address;
        if (c.refused) {
            // The refused address is logged unchanged, which lets a reader of the log see what was
            // asked for.
            EXPECT_EQ(refused[0].field("url"), c.address);
        }
    }
}

}  // namespace
}  // namespace app
