/*
 * Drives the in-app browser screen on a real navigation stack inside the drawer root and watches
 * its effects on everything around it: tab bar, orientation lock, cart, side menu and the log of
 * refused links. Most tests go through open, which sets the address and origin, pushes the screen
 * and drains the run loop, and then read the web view's requests and the address bar. The origin
 * flag decides both whether the cart is emptied and where Cancel leads.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "BaseScreenStage.h"
#include "cart/ShoppingCart.h"
#include "foundation/Testing.h"
#include "models/ProductsModel.h"
#include "services/Effects.h"
#include "shell/AppDelegate.h"
#include "ui/BankWebViewWVC.h"
#include "ui/UIColorExt.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"

namespace app {
namespace {

// The values follow UIKit's orientation mask, one bit for each orientation: 2 + 4 + 8 + 16 = 30,
// with portrait alone being 2.
constexpr std::uint32_t kAllOrientations = 30;
constexpr std::uint32_t kPortrait = 2;

// The app's root as far as the browser sees it: a tab bar whose first tab is a navigation stack with a
// product page at its bottom, in a key window.
class BankWebViewWVCTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // SetUp calls this, and looping tests call it again so that each case has its own root, stack
    // and window. The reset comes before anything is built, and the final drain finishes work
    // queued by showing the window.
    void fresh() {
        kit::testing::resetPlatform();
        testing::setOnline(true);
        root_ = testing::DrawerRoot::build();
        // DrawerRoot::build puts a navigation controller in the first tab; with any other kind
        // there the cast would give null and open would fail.
        navigation_ =
            std::dynamic_pointer_cast<kit::UINavigationController>(root_.tabs->viewControllers().front());
        window_ = kit::make<kit::UIWindow>();
        window_->setRootViewController(root_.drawer);
        window_->makeKeyAndVisible();
        kit::RunLoop::main().runUntilIdle();
    }

    // Url and comeFromBank are set before the push, because showing the screen starts the load.
    // The drain lets that load finish, so callers see the settled address bar.
    std::shared_ptr<BankWebViewWVC> open(std::optional<std::string> url, bool comeFromBank) {
        auto browser = kit::make<BankWebViewWVC>();
        browser->Url = std::move(url);
        browser->comeFromBank = comeFromBank;
        navigation_->pushViewController(browser, false);
        kit::RunLoop::main().runUntilIdle();
        return browser;
    }

    // The cart is only asked whether it is empty, so one product with an arbitrary id will do.
    static void fillCart() {
        auto product = std::make_shared<ProductsModel>();
        product->id = 7;
        ShoppingCart::shared().addItem(product);
    }

    static std::uint32_t orientationLock() { return AppDelegate::shared()->orientationLock; }
    // Counts every key written on the device; the life cycle test checks separately that the key
    // is the orientation.
    static std::size_t rotations() { return kit::UIDevice::current().keyWrites().size(); }

    testing::DrawerRoot root_;
    std::shared_ptr<kit::UINavigationController> navigation_;
    std::shared_ptr<kit::UIWindow> window_;
};

TEST_F(BankWebViewWVCTest, LifeCycle_OnTheStack_HidesBarsAndFreesOrientationOnlyWhileShown) {
    auto browser = open("https://shop.example/page", false);
    EXPECT_TRUE(root_.tabs->tabBar()->isHidden());
    EXPECT_TRUE(navigation_->hidesBarsOnSwipe());
    EXPECT_EQ(orientationLock(), kAllOrientations);

    // Covering the browser gives the bars back but leaves the lock at 30, and no turn is written
    // while the browser is still on the stack.
    navigation_->pushViewController(kit::make<kit::UIViewController>(), false);
    EXPECT_FALSE(root_.tabs->tabBar()->isHidden()) << "covered, not left";
    EXPECT_FALSE(navigation_->hidesBarsOnSwipe());
    EXPECT_EQ(orientationLock(), kAllOrientations) << "still on the stack";
    EXPECT_EQ(rotations(), 0u);
    EXPECT_EQ(browser->navigationItem()->title(), "");

    // Removes the covering page, so the browser appears a second time and must hide the tab bar
    // again.
    navigation_->popViewController(false);
    EXPECT_TRUE(root_.tabs->tabBar()->isHidden());

    // Now the browser itself leaves the stack; only this step sets the lock back to portrait and
    // writes the one turn.
    navigation_->popViewController(false);
    EXPECT_FALSE(root_.tabs->tabBar()->isHidden());
    EXPECT_FALSE(navigation_->hidesBarsOnSwipe());
    EXPECT_EQ(orientationLock(), kPortrait);
    ASSERT_EQ(rotations(), 1u);
    const auto& turn = kit::UIDevice::current().keyWrites().front();
    EXPECT_EQ(turn.key, "orientation");
    // any_cast throws if the value is held as anything but an int, so the type is checked along
    // with the number. In UIKit 1 is the portrait orientation.
    EXPECT_EQ(std::any_cast<int>(turn.value), 1);
}

TEST_F(BankWebViewWVCTest, Load_ByOrigin_EmptiesTheCartOnlyAfterABankPayment) {
    for (bool comeFromBank : {true, false}) {
        fresh();
        fillCart();
        open("https://bank.example/pay", comeFromBank);
        // The flag doubles as the expected value: true must leave an empty cart, false must leave
        // the product in it.
        EXPECT_EQ(ShoppingCart::shared().CartItems().empty(), comeFromBank) << comeFromBank;
    }
}

TEST_F(BankWebViewWVCTest, Load_ByAddress_OpensOnlyWebAddressesWithAHost) {
    const struct {
        std::optional<std::string> url;
        bool loads;
    } cases[] = {
        {"https://shop.example/p?id=3", true},
        {"http://shop.example/", true},
        {"HTTPS://Shop.Example/Pay", true},
        {"ftp://shop.example/file", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel:02112345678", false},
        {"http:///no-host", false},
        {"/relative/path", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        fresh();
        auto browser = open(c.url, false);
        const auto what = c.url.value_or("(none)");
        ASSERT_TRUE(browser->webview) << what;
        EXPECT_EQ(browser->webview->loadedRequests().size(), c.loads ? 1u : 0u) << what;
        EXPECT_EQ(browser->addressbar->text(), c.url.value_or("")) << what;
    }
}

TEST_F(BankWebViewWVCTest, LinkInside_ByScheme_LoadsInPlaceOnlyForWebAddresses) {
    auto browser = open("https://shop.example/", false);
    // Keeps the tapped link's load open until simulateFinish, so the new address is read after a
    // finish the test itself sets off.
    browser->webview->setManualFinish(true);
    EXPECT_FALSE(browser->webview->simulateLinkTap(*kit::URL::parse("mailto:shop@example.com")));
    EXPECT_FALSE(browser->webview->simulateLinkTap(*kit::URL::parse("javascript:void(0)")));
    EXPECT_TRUE(browser->webview->simulateLinkTap(*kit::URL::parse("http://shop.example/next")));
    // Both links that are not web addresses must be logged, in the order of the taps; a count of
    // two also shows that the http link left no such entry.
    const auto refused = kit::Effects::shared().entries(kit::EffectKind::openRefused);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].field("url"), "mailto:shop@example.com");
    EXPECT_EQ(refused[1].field("url"), "javascript:void(0)");
    browser->webview->simulateFinish();
    EXPECT_EQ(browser->addressbar->text(), "http://shop.example/next");
}

TEST_F(BankWebViewWVCTest, FinishedLoad_ByAddress_ColoursTheAddressText) {
    const struct {
        const char* url;
        UIColorExt::my colour;
    } cases[] = {
        {"https://shop.example/", UIColorExt::my::green},
        {"http://shop.example/", UIColorExt::my::black},
        {"http://shop.example/?back=https", UIColorExt::my::green},
        {"HTTPS://shop.example/", UIColorExt::my::black},
    };
    for (const auto& c : cases) {
        fresh();
        auto browser = open(c.url, false);
        EXPECT_EQ(browser->addressbar->text(), c.url);
        EXPECT_EQ(browser->addressbar->textColor(), UIColorExt::color(c.colour)) << c.url;
    }
}

TEST_F(BankWebViewWVCTest, FinishedLoad_WithoutAnAddress_LeavesTheAddressBar) {
    auto browser = open("not an address", false);
    // Text without a web scheme starts no load, so the finish is called by hand; it must leave
    // both the text and its black colour as they were.
    browser->webViewDidFinishLoad(browser->webview);
    EXPECT_EQ(browser->addressbar->text(), "not an address");
    EXPECT_EQ(browser->addressbar->textColor(), kit::UIColor::black());
}

TEST_F(BankWebViewWVCTest, Cancel_ByOrigin_GoesHomeOrBackOneScreen) {
    auto fromBank = open("https://bank.example/", true);
    fromBank->Cancel();
    EXPECT_EQ(root_.right->homes, 1);
    EXPECT_EQ(navigation_->topViewController(), fromBank);

    fresh();
    auto fromPage = open("https://shop.example/", false);
    ASSERT_TRUE(fromPage->perform("Cancel"));
    // Lets a pop that is still under way end before the stack is read.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(root_.right->homes, 0);
    EXPECT_NE(navigation_->topViewController(), fromPage);
}

TEST_F(BankWebViewWVCTest, OfflineRetry_LoadsTheScreenAgain_KeepsOnePage) {
    testing::setOnline(false);
    auto browser = open("https://shop.example/", false);
    std::shared_ptr<kit::UIButton> retry;
    // The offline notice is known by its dark red background and the retry button by being its
    // first subview. If that first subview is no button, the cast gives null and the assertion
    // below stops the test.
    for (const auto& view : browser->view()->subviews()) {
        if (view->backgroundColor() == UIColorExt::color(UIColorExt::my::reddark)) {
            retry = std::dynamic_pointer_cast<kit::UIButton>(view->subviews().front());
        }
    }
    ASSERT_TRUE(retry);
    testing::setOnline(true);
    retry->sendActions(kit::UIControlEvents::touchUpInside);

    // Loading the screen again must not stack a second web view on the first. One page is allowed,
    // and the webview field must refer to a view that is really on the screen.
    int pages = 0;
    for (const auto& view : browser->view()->subviews()) pages += view->className() == "UIWebView" ? 1 : 0;
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(browser->webview->superview(), browser->view());
}

TEST_F(BankWebViewWVCTest, TitleBar_Built_HoldsAddressCancelAndRefresh) {
    auto browser = open("https://shop.example/", false);
    auto bar = browser->navigationItem()->titleView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().size, (kit::CGSize{375, 25})) << "the bar places it";
    EXPECT_TRUE(browser->navigationItem()->hidesBackButton());
    // The address field is the first subview though it stands last from the left. In the 375 wide
    // bar cancel covers 0 to 25, refresh 27 to 52 and the address 65 to 350, which leaves 25 free
    // on the right.
    ASSERT_EQ(bar->subviews().size(), 3u);
    EXPECT_EQ(bar->subviews()[0], browser->addressbar);
    EXPECT_EQ(browser->addressbar->frame(), (kit::CGRect{65, 0, 285, 25}));
    EXPECT_EQ(browser->addressbar->leftViewMode(), kit::UITextFieldViewMode::always);
    EXPECT_EQ(browser->addressbar->rightViewMode(), kit::UITextFieldViewMode::always);

    auto cancel = std::dynamic_pointer_cast<kit::UIButton>(bar->subviews()[1]);
    auto refresh = std::dynamic_pointer_cast<kit::UIButton>(bar->subviews()[2]);
    ASSERT_TRUE(cancel && refresh);
    EXPECT_EQ(cancel->frame(), (kit::CGRect{0, 0, 25, 25}));
    EXPECT_EQ(refresh->frame(), (kit::CGRect{27, 0, 25, 25}));
    // Only the registered action's name is compared; a real tap would close the screen that the
    // refresh check below still needs.
    EXPECT_EQ(cancel->actions(browser, kit::UIControlEvents::touchUpInside),
              std::vector<std::string>{"Cancel"});
    refresh->sendActions(kit::UIControlEvents::touchUpInside);
    // One request from opening the screen and one from the tap.
    EXPECT_EQ(browser->webview->loadedRequests().size(), 2u) << "refresh reloads the page";
    EXPECT_FALSE(browser->webview->scrollView()->showsHorizontalScrollIndicator());
}

}  // namespace
}  // namespace app
