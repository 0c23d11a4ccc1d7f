/*
 * Checks that the delegate builds a drawer root whose menu side, interface language and fonts
 * follow the customer's default_language, and that the forced-login root leaves language and fonts
 * as they were. The fixture launches a delegate on a reset platform; build() then sets the
 * language, calls SetupMenu and drains the run loop so that the checks see a settled root. Results
 * are read from the delegate's drawer and window, and from newly made labels, views and bar items
 * that show the shared appearance. titleFace() removes one write from that appearance, so it has
 * to be the last font check after a build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/LoginViewController.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "shell/RightMenuViewController.h"
#include "uikit/HexColor.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIControl.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

// A font as the case table states it; font() turns it into the kit's own type for comparison.
struct Face {
    const char* name;
    double size;
};

// The lookup result is dereferenced unchecked, so the name must be a face the kit can resolve.
kit::UIFont font(Face f) {
    return *kit::UIFont::named(f.name, f.size);
}

// An item with no attributes for the normal state falls back to default ones, so the caller
// compares a font value and never dereferences a missing set.
std::optional<kit::UIFont> normalFont(const kit::UIBarItem& item) {
    return item.titleTextAttributes(kit::UIControlState::normal).value_or(kit::TextAttributes{}).font;
}

// Each test starts from a launched app, so SetupMenu is exercised as a rebuild over an existing
// launch and not as the first thing the delegate does.
class SetupMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        // The two faces exist only for styledFace and titleFace, which look them up by name. They
        // have to be registered after the reset and before a label asks for them.
        kit::UIFont::registerFace("Test-Medium");
        kit::UIFont::registerFace("Test-Heavy");
        delegate_ = std::make_shared<AppDelegate>();
        kit::UIApplication::shared().setDelegate(delegate_);
        EXPECT_TRUE(delegate_->didFinishLaunchingWithOptions(kit::UIApplication::shared(), nullptr));
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // The language goes in before SetupMenu because the call chooses side, language and fonts from
    // it. The drain afterwards lets work queued by showing the new root finish before anything is
    // checked.
    void build(const char* language) {
        currentCustomer().default_language = language;
        delegate_->SetupMenu();
        kit::RunLoop::main().runUntilIdle();
    }

    // Reports which face the appearance gives a label that starts with the given one. The starting
    // face matters, because the writes choose by it: after a "fa" build ".SystemUI" becomes
    // IRANSans, while "Test-Medium" becomes IRANSans-bold.
    static std::string styledFace(const char* startFace) {
        auto label = kit::make<kit::UILabel>();
        label->setFont(*kit::UIFont::named(startFace, 14));
        kit::UIAppearance::apply(*label);
        return label->font().fontName();
    }

    // The title write comes after the regular one, which a "Heavy" face also takes; without the regular
    // write a "Heavy" label shows the title face.
    static std::string titleFace() {
        // This changes the shared appearance and does not put the write back, so a later
        // styledFace call in the same case would no longer see the regular face.
        kit::appearance<kit::UILabel>().remove("substituteMyFontName");
        return styledFace("Test-Heavy");
    }

    // Casts to the base controller type so that the result compares directly with the drawer's
    // side controllers. It is null when the delegate has no menu, so callers assert it before
    // relying on a match.
    std::shared_ptr<kit::UIViewController> menuScreen() const {
        return std::dynamic_pointer_cast<kit::UIViewController>(delegate_->menuViewContorller);
    }

    // Shared by the normal and the forced-login root, which must have the same drawer settings.
    // The ASSERT leaves only this helper, not the calling test; it guards the two reads of the
    // visual state below it.
    static void expectDrawerSettings(const kit::SideDrawerController& drawer) {
        EXPECT_EQ(drawer.maximumRightDrawerWidth(), 300);
        EXPECT_TRUE(drawer.showsShadow());
        EXPECT_EQ(drawer.openDrawerGestureModeMask(), 4u);
        EXPECT_EQ(drawer.closeDrawerGestureModeMask(), 4u);
        EXPECT_FALSE(drawer.shouldStretchDrawer());
        ASSERT_TRUE(drawer.drawerVisualState());
        EXPECT_EQ(drawer.drawerVisualState()->name, "parallax");
        EXPECT_EQ(drawer.drawerVisualState()->factor, 20);
    }

    std::shared_ptr<AppDelegate> delegate_;
};

// Each row is one language with the whole look it must produce. For "en" the menu sits on the left
// and the navigation title is Helvetica-bold 13; for "fa" it sits on the right with IRANSans-bold
// 11.
TEST_F(SetupMenuTest, SetupMenu_ByCustomerLanguage_BuildsTheDrawerRootWithThatLanguagesLook) {
    struct Case {
        const char* language;
        kit::DrawerSide side;
        const char* interfaceLanguage;
        kit::UISemanticContentAttribute semantic;
        const char* regular;
        const char* bold;
        const char* title;
        const char* barColor;  // the shop's theme colour, behind the palette's navigation-bar colour
        // Selects the tab bar tint expected below: the second colour when the bar colour is light,
        // otherwise the bar colour itself.
        bool lightBar;
        Face navigationTitle;
        Face barButton;
        Face tabItem;
    } cases[] = {
        {"en",
         kit::DrawerSide::left,
         "en",
         kit::UISemanticContentAttribute::forceRightToLeft,
         "Helvetica",
         "Helvetica-bold",
         "Helvetica",
         "#1A237E",
         false,
         {"Helvetica-bold", 13},
         {"Helvetica", 13},
         {"Helvetica", 8}},
        {"fa",
         kit::DrawerSide::right,
         "fa-IR",
         kit::UISemanticContentAttribute::unspecified,
         "IRANSans",
         "IRANSans-bold",
         "Far.Alphabet",
         "#FAFAFA",
         true,
         {"IRANSans-bold", 11},
         {"IRANSans", 11},
         {"IRANSans-bold", 8}},
        {"",
         kit::DrawerSide::right,
         "fa-IR",
         kit::UISemanticContentAttribute::unspecified,
         "IRANSans",
         "IRANSans-bold",
         "Far.Alphabet",
         "#1A237E",
         false,
         {"IRANSans-bold", 11},
         {"IRANSans", 11},
         {"IRANSans-bold", 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("language \"") + c.language + "\"");
        // Called by hand so that each row gets a newly launched delegate on a reset platform, and
        // not the root and appearance the previous row left.
        SetUp();
        // Colours other than the launch's, so the new root shows what the rebuild set.
        GlobalVariables::shared().ShopSetting.APPColor = c.barColor;
        GlobalVariables::shared().ShopSetting.APPSecondColor = "#E91E63";

        build(c.language);

        auto drawer = delegate_->centerContainer;
        ASSERT_TRUE(drawer);
        auto window = delegate_->window();
        EXPECT_EQ(window->rootViewController(), drawer);
        EXPECT_TRUE(window->isKeyWindow());
        EXPECT_FALSE(window->isHidden());
        auto tabs = std::dynamic_pointer_cast<MainTabbarViewController>(drawer->centerViewController());
        ASSERT_TRUE(tabs);
        ASSERT_TRUE(menuScreen());
        const bool left = c.side == kit::DrawerSide::left;
        // Exactly one side may hold the menu. The opposite side is checked for null as well, so a
        // menu placed on both sides would fail.
        EXPECT_EQ(drawer->leftDrawerViewController(), left ? menuScreen() : nullptr);
        EXPECT_EQ(drawer->rightDrawerViewController(), left ? nullptr : menuScreen());
        EXPECT_EQ(drawer->lastBouncePreviewSide(), c.side);
        expectDrawerSettings(*drawer);

        EXPECT_EQ(kit::Localize::currentLanguage(), c.interfaceLanguage);
        // Read from a view made after the build, so this checks what new views receive and not one
        // particular view in the root.
        EXPECT_EQ(kit::make<kit::UIView>()->semanticContentAttribute(), c.semantic);
        EXPECT_EQ(styledFace(".SystemUI"), c.regular);
        EXPECT_EQ(styledFace("Test-Medium"), c.bold);
        EXPECT_EQ(normalFont(*kit::make<kit::UIBarButtonItem>()), font(c.barButton));
        // The new root's own bars and items were made with the new look.
        auto firstTab =
            std::dynamic_pointer_cast<kit::UINavigationController>(tabs->viewControllers().front());
        ASSERT_TRUE(firstTab);
        // Guards the dereferences in the next two checks, as a bar without title attributes would
        // otherwise end the run instead of failing the case.
        ASSERT_TRUE(firstTab->navigationBar()->titleTextAttributes());
        EXPECT_EQ(firstTab->navigationBar()->titleTextAttributes()->font, font(c.navigationTitle));
        EXPECT_EQ(firstTab->navigationBar()->titleTextAttributes()->foregroundColor,
                  kit::HexColor::color("#E91E63"));
        EXPECT_EQ(normalFont(*firstTab->tabBarItem()), font(c.tabItem));
        // With #FAFAFA as the bar colour the tint must be #E91E63; with #1A237E it stays #1A237E.
        EXPECT_EQ(tabs->tabBar()->tintColor(), kit::HexColor::color(c.lightBar ? "#E91E63" : c.barColor));
        EXPECT_EQ(styledFace("Test-Heavy"), c.regular) << "the regular write reaches a Heavy face first";
        // Comes after the Heavy check above, which needs the regular write that this call removes.
        // Under "fa" the same starting face gives IRANSans before the removal and Far.Alphabet
        // after it.
        EXPECT_EQ(titleFace(), c.title);
    }
}

TEST_F(SetupMenuTest, SetupMenu_AgainAfterALanguageChange_ReplacesTheWholeRoot) {
    build("en");
    // Weak pointers keep the test from owning the old root. They expire only once every other
    // owner has let go, so a leftover reference or cycle would show up here.
    std::weak_ptr<kit::SideDrawerController> first = delegate_->centerContainer;
    std::weak_ptr<kit::UIViewController> firstMenu = menuScreen();

    build("fa");

    EXPECT_TRUE(first.expired()) << "the old container is released";
    EXPECT_TRUE(firstMenu.expired()) << "the old menu is released";
    auto drawer = delegate_->centerContainer;
    EXPECT_EQ(delegate_->window()->rootViewController(), drawer);
    EXPECT_EQ(drawer->rightDrawerViewController(), menuScreen());
    EXPECT_EQ(drawer->leftDrawerViewController(), nullptr);
    EXPECT_EQ(kit::Localize::currentLanguage(), "fa-IR");
    auto tabs = std::dynamic_pointer_cast<MainTabbarViewController>(drawer->centerViewController());
    ASSERT_TRUE(tabs);
    // Home is the last tab, so its index is the number of tabs less one. The cast keeps the
    // comparison signed.
    EXPECT_EQ(tabs->selectedIndex(), static_cast<int>(tabs->viewControllers().size()) - 1) << "home";
}

TEST_F(SetupMenuTest, SetupMenuForceLogin_ShowsTheLoginAloneAndKeepsLanguageAndFonts) {
    // As an English root left them, while the stored customer no longer says English.
    build("en");
    // Set directly and not through build(), which would rebuild the root in the new language. The
    // mismatch is deliberate: if the forced login read the customer's language, the checks at the
    // end would see the "fa" look.
    currentCustomer().default_language = "fa";

    delegate_->SetupMenuForceLogin();
    kit::RunLoop::main().runUntilIdle();

    auto drawer = delegate_->centerContainer;
    ASSERT_TRUE(drawer);
    EXPECT_EQ(delegate_->window()->rootViewController(), drawer);
    auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(drawer->centerViewController());
    ASSERT_TRUE(navigation);
    EXPECT_FALSE(navigation->storyboard()) << "made in code";
    auto login = std::dynamic_pointer_cast<LoginViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->ComeFromLForceLoging);
    EXPECT_EQ(drawer->leftDrawerViewController(), nullptr);
    EXPECT_EQ(drawer->rightDrawerViewController(), nullptr);
    EXPECT_TRUE(delegate_->menuViewContorller) << "made for reloads, not shown";
    // The side is right although the English root before it used the left, so it does not carry
    // over from the earlier drawer.
    EXPECT_EQ(drawer->lastBouncePreviewSide(), kit::DrawerSide::right);
    expectDrawerSettings(*drawer);
    // A pan is expected to report success on either side even though both side controllers are
    // null.
    EXPECT_TRUE(drawer->simulatePanOpen(kit::DrawerSide::right, kit::DrawerPanArea::centerView));
    EXPECT_TRUE(drawer->simulatePanOpen(kit::DrawerSide::left, kit::DrawerPanArea::centerView));

    // A rebuild for "fa" would have given fa-IR, IRANSans and an unspecified attribute, so these
    // three values show that the English settings survived the forced login.
    EXPECT_EQ(kit::Localize::currentLanguage(), "en");
    EXPECT_EQ(styledFace(".SystemUI"), "Helvetica");
    EXPECT_EQ(kit::make<kit::UIView>()->semanticContentAttribute(),
              kit::UISemanticContentAttribute::forceRightToLeft);
}

}  // namespace
}  // namespace app
