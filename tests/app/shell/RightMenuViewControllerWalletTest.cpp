// The side menu's wallet-credit refresh against a real shop on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "account/AccountScenes.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "home/HomeScenes.h"
#include "models/CustomerModel.h"
#include "net/HTTPClient.h"
#include "product/ProductScenes.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MenuTableViewUserInfo.h"
#include "shell/RightMenuViewController.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/Object.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using support::LoopbackShop;

// Written without a leading slash because it is handed to the shop as a route, while the recorded
// request path carries the slash. The last segment has to match the username that storeCustomer
// writes.
constexpr const char* kWalletPath = "zephlon/get_wallet_credit/sara";

// Holds the shop, the delegate and the window for one run of the menu. The shop lives as long as
// the fixture while fresh() replaces the delegate, so its request log carries over from case to
// case.
class RightMenuWalletTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Runs from SetUp and again for each case in the loop. The reset comes first so that the sink,
    // server address, scenes and delegate set after it are still in place when showMenu runs. The
    // scenes must be registered before showMenu instantiates them by name.
    void fresh() {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});  // the shop client's reply log
        GlobalVariables::shared().ShopSetting.ServerName = shop_.baseURL();
        registerTabBarScenes();
        registerHomeScenes();
        registerCatalogueScenes();
        registerProductScenes();
        registerCheckoutScenes();
        registerContentScenes();
        registerScreenScenes();
        registerAccountScenes();
        registerMenuScenes();
        delegate_ = std::make_shared<AppDelegate>();
        AppDelegate::setShared(delegate_);
        installRootHooks();  // the credit's reply reloads the menu through them
    }

    // The stored customer, as a previous run left it.
    static void storeCustomer(std::int64_t id, double credit) {
        CustomerModel& customer = currentCustomer();
        customer.id = id;
        customer.username = "sara";
        customer.credit = credit;
        customer.save();
    }

    // Builds the root; the menu's load reads the stored customer and asks for the credit.
    std::shared_ptr<RightMenuViewController> showMenu() {
        kit::UIStoryboard main("Main");
        auto tabs = main.instantiateViewController("MainTabbarViewController");
        auto menu = main.instantiateViewController<RightMenuViewController>("RightMenuViewController");
        // Both delegate fields are filled before the window shows the root, so whatever runs on
        // the first turn of the loop finds the container and the menu in place.
        delegate_->centerContainer = kit::make<kit::SideDrawerController>(tabs, nullptr, menu);
        delegate_->menuViewContorller = menu;
        window_ = kit::make<kit::UIWindow>();
        window_->setRootViewController(delegate_->centerContainer);
        window_->makeKeyAndVisible();
        // Drains the work that showing the root queued. A network reply can still be outstanding
        // after this, which is why the test also waits on the client's pending count.
        kit::RunLoop::main().runUntilIdle();
        return menu;
    }

    // A missing cell, a cell of another type or an unset text all give "(no header)". No expected
    // text equals that, so the comparison fails readably instead of dereferencing null.
    static std::string creditShown(RightMenuViewController& menu) {
        auto header = std::dynamic_pointer_cast<MenuTableViewUserInfo>(menu.tableView()->cellForRow({0, 0}));
        return header && header->lbl_value->text() ? *header->lbl_value->text() : std::string("(no header)");
    }

    LoopbackShop shop_;
    std::shared_ptr<AppDelegate> delegate_;
    std::shared_ptr<kit::UIWindow> window_;
};

// The wallet requests only: the home tab behind the menu asks for its layout too.
bool isWallet(const support::LoopbackShop::RecordedRequest& request) {
    // Matches any username, so a request for the wrong customer is still counted and then shows up
    // in the exact path check.
    return request.path.starts_with("/zephlon/get_wallet_credit");
}
// The list is kept in a local so that both iterators come from the same container.
std::size_t walletRequests(const support::LoopbackShop& shop) {
    const auto requests = shop.requests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), isWallet));
}
// Later matches overwrite earlier ones, so the newest wallet path wins; with no match the result
// is empty.
std::string lastWalletPath(const support::LoopbackShop& shop) {
    std::string path;
    for (const auto& request : shop.requests())
        if (isWallet(request)) path = request.path;
    return path;
}

// The stored credit is 90 and every reply carries a different amount, so the header text tells
// which source was used. A reply of 12500.7 must show as 12500, not 12501: the fraction is cut,
// not rounded. A 200 reply with success false must leave 90 in place and not show its 5.
TEST_F(RightMenuWalletTest, Load_StoredCustomer_AsksForTheCreditAndRedrawsTheHeader) {
    const std::string label = "موجودی اعتبار : ";
    const struct {
        const char* what;
        std::int64_t id;
        int status;
        std::string body;
        bool asks;
        std::string shown;
    } cases[] = {
        {"signed in, credit arrives", 42, 200, R"({"success":true,"data":12500.7})", true,
         label + formatPrice(12500)},
        {"any id but 0 asks", -1, 200, R"({"success":true,"data":300})", true, label + formatPrice(300)},
        {"server error keeps the stored credit", 42, 500, R"({"message":"down"})", true,
         label + formatPrice(90)},
        {"refused reply keeps the stored credit", 42, 200, R"({"success":false,"data":5})", true,
         label + formatPrice(90)},
        {"guest asks nothing", 0, 200, R"({"success":true,"data":300})", false, label + formatPrice(90)},
    };
    for (const auto& c : cases) {
        fresh();
        shop_.route("POST", kWalletPath, {.status = c.status, .body = c.body});
        // Taken before the menu loads, since the log still holds the earlier cases' requests; only
        // the difference belongs to this case.
        const std::size_t before = walletRequests(shop_);
        storeCustomer(c.id, 90);
        currentCustomer().credit = 0;  // the record in memory is replaced by the stored one

        auto menu = showMenu();
        if (c.asks) {
            ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }))
                << c.what;
            // A pending count of zero covers the requests only, so one more drain lets work their
            // replies queued reach the header before it is read.
            kit::RunLoop::main().runUntilIdle();
            EXPECT_EQ(walletRequests(shop_), before + 1) << c.what;
            EXPECT_EQ(lastWalletPath(shop_), "/zephlon/get_wallet_credit/sara") << c.what;
        } else {
            // Other screens may have requests in flight, and waiting for them gives an unwanted
            // wallet request time to be recorded before the count is compared.
            ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
            EXPECT_EQ(walletRequests(shop_), before) << c.what;
        }
        EXPECT_EQ(creditShown(*menu), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace app
