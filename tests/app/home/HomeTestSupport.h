#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountScenes.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "home/ExploreViewController.h"
#include "home/HomeScenes.h"
#include "net/HTTPClient.h"
#include "product/CartPopupScenes.h"
#include "product/ProductScenes.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "shell/ShellScenes.h"
#include "strips/StripScenes.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

namespace hometest {

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

inline std::string layoutReply(const std::string& elements, const std::string& type = "") {
    return R"({"data":{"homepage_config":{"homepage_type":")" + type + R"(","elements":)" + elements + "}}}";
}

// The home screen from the main storyboard, in a navigation controller in a tab bar in a key window, against
// a loopback shop. Tab moves are recorded instead of slid.
class HomeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        app::registerStripScenes();
        app::registerHomeScenes();
        app::registerCatalogueScenes();
        app::registerProductScenes();
        app::registerCartPopupScenes();
        app::registerCheckoutScenes();
        app::registerContentScenes();
        app::registerScreenScenes();
        app::registerAccountScenes();
        kit::URLOpener::install();
        server = std::make_unique<support::LoopbackShop>();
        shop().ServerName = server->baseURL();
        app::ShellHooks::shared().animateToTab = [this](kit::UITabBarController&, int index) {
            tabMoves.push_back(index);
        };
    }
    void TearDown() override {
        window.reset();
        navigation.reset();
        screen.reset();
        server.reset();
    }

    // Shows the screen and waits for its first layout with the elements given.
    void show(const std::string& elements, const std::string& type = "") {
        server->route("GET", "zephlon/get_options_v2", {.body = layoutReply(elements, type)});
        screen = kit::UIStoryboard("Main").instantiateViewController<app::ExploreViewController>(
            app::ExploreViewController::kIdentifier);
        navigation = kit::make<kit::UINavigationController>(screen);
        navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
        tabs = kit::make<kit::UITabBarController>();
        tabs->setViewControllers({navigation});
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        settle();
        ASSERT_TRUE(support::pumpUntil([this] { return screen->layout.GridKeys.has_value(); }));
        settle();
    }
    void settle() {
        kit::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        kit::RunLoop::main().runUntilIdle();
    }
    // Waits until the shop has seen `count` requests to the path and their replies are in.
    void waitForReplies() {
        ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        settle();
    }
    std::shared_ptr<kit::UITableView> table() const { return screen->tableView.lock(); }
    template <class Cell>
    std::shared_ptr<Cell> cell(int row) const {
        return std::dynamic_pointer_cast<Cell>(table()->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& shown : navigation->viewControllers()) names.push_back(shown->className());
        return names;
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& effect : kit::Effects::shared().entries("openURL"))
            urls.push_back(effect.field("url"));
        return urls;
    }

    std::unique_ptr<support::LoopbackShop> server;
    std::shared_ptr<app::ExploreViewController> screen;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UITabBarController> tabs;
    std::shared_ptr<kit::UIWindow> window;
    std::vector<int> tabMoves;
};

}  // namespace hometest
