/*
 * Gives checkout tests a prepared world: registered scenes, a loopback shop, a signed-in customer
 * and shell hooks that write to a list instead of acting. A test owns one CheckoutFixture, fills
 * the shared cart, routes replies on the shop, and puts a screen on stage with show(). Afterwards
 * it reads the results from the shop's log, the recorded effects or the stored user record. Most
 * of the state lives in shared objects, so the constructor resets the platform before setting
 * anything, and two fixtures should not be alive together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ui/BaseScreenStage.h"
#include "cart/ShoppingCart.h"
#include "account/OrdersScenes.h"
#include "checkout/CheckoutScenes.h"
#include "forms/FormsScenes.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace checkouttest {

// One cart line as the checkout tests need it.
struct Line {
    // The struct stays an aggregate so that tests can name just the fields they care about, in
    // declaration order: {.id = 31, .quantity = 2} keeps the price of 1000 and so totals 2000.
    std::int64_t id = 1;
    std::int64_t price = 1000;
    std::int64_t quantity = 1;
    bool downloadable = false;
};

// A clean platform with the checkout scenes, a loopback shop the settings point at, a signed-in customer
// and the shell hooks the checkout reaches recorded in `shell`.
class CheckoutFixture {
  public:
    CheckoutFixture() {
        kit::testing::resetPlatform();
        // Swallows console output so that it does not mix with the test results.
        kit::Console::setSink([](std::string_view) {});
        kit::URLOpener::install();
        app::registerCheckoutScenes();
        app::registerFormsScenes();
        app::registerOrdersScenes();
        app::registerScreenScenes();
        shop = std::make_unique<support::LoopbackShop>();
        // The port is known once the shop exists, so the address is set after creating it and
        // before a screen can send a request.
        app::GlobalVariables::shared().ShopSetting.ServerName = shop->baseURL();
        auto& customer = app::currentCustomer();
        customer.id = 12;
        customer.email = "sara.ahmadi@example.ir";
        customer.first_name = "سارا";
        customer.last_name = "احمدی";
        auto& hooks = app::ShellHooks::shared();
        // Both hooks capture this fixture, while the object holding them is shared and outlives
        // it. That is why the destructor clears them and why copying is deleted.
        hooks.showHome = [this] { shell.push_back("showHome"); };
        // The credit is read when the hook runs, so the entry shows the value the side menu would
        // have been reloaded with at that moment.
        hooks.reloadSideMenu = [this] { shell.push_back("reloadSideMenu " + creditText()); };
    }
    ~CheckoutFixture() {
        auto& hooks = app::ShellHooks::shared();
        hooks.showHome = nullptr;
        hooks.reloadSideMenu = nullptr;
    }
    CheckoutFixture(const CheckoutFixture&) = delete;
    CheckoutFixture& operator=(const CheckoutFixture&) = delete;

    // Replaces the cart's contents instead of adding to them. Saving comes after setting, so the
    // stored basket holds the new lines too.
    static void fillCart(const std::vector<Line>& lines) {
        app::ShoppingCart::Lines items;
        for (const auto& spec : lines) {
            auto line = std::make_shared<app::ProductsModel>();
            line->id = spec.id;
            line->title = "کتاب شازده کوچولو";
            line->price = spec.price;
            line->quantity = spec.quantity;
            line->downloadable = spec.downloadable;
            items.push_back(line);
        }
        app::ShoppingCart::shared().setCartItems(items);
        app::ShoppingCart::shared().saveBasket();
    }

    // The screen of the main storyboard, pushed on a navigation stack in a key window.
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& identifier) {
        auto screen = kit::UIStoryboard("Main").instantiateViewController<Screen>(identifier);
        // Assigning a new stage drops the one before, so a fixture has one screen on stage at a
        // time.
        stage = app::testing::Stage::around(screen);
        return screen;
    }

    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        // Paths must match exactly and the method is ignored, so a request to apply a coupon does
        // not count as a cart request.
        for (const auto& request : shop->requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& entry : kit::Effects::shared().entries(kit::EffectKind::openURL))
            urls.push_back(entry.field("url"));
        return urls;
    }
    // A member of the stored customer record; -1 when there is no record.
    static std::int64_t storedNumber(const std::string& key) {
        auto user = kit::UserDefaults::standard().object("user");
        return user ? kit::JSON::fromPropertyList(*user)[key].intValue() : -1;
    }
    static std::string creditText() {
        return std::to_string(static_cast<long long>(app::currentCustomer().credit));
    }
    static support::LoopbackShop::Reply json(std::string body, int status = 200) {
        support::LoopbackShop::Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }

    // Held by pointer so that it can be created after the platform reset, and declared before the
    // stage so that the screens on stage are destroyed first.
    std::unique_ptr<support::LoopbackShop> shop;
    app::testing::Stage stage;
    std::vector<std::string> shell;
};

}  // namespace checkouttest
