#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "net/HTTPClient.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

namespace rowtest {

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A screen of server-laid rows (the home page, a page-builder post) from the main storyboard, in a navigation
// controller in a tab bar in a key window, against a loopback shop. Tab moves are recorded instead of slid.
template <class Screen>
class RowScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        app::registerScreenScenes();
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
        tabs.reset();
        screen.reset();
        server.reset();
    }

    // Puts the screen on screen; with `inTabs` false it has a navigation controller but no tab bar.
    void present(std::shared_ptr<Screen> shown, bool inTabs = true) {
        screen = std::move(shown);
        navigation = kit::make<kit::UINavigationController>(screen);
        navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
        window = kit::make<kit::UIWindow>();
        if (inTabs) {
            tabs = kit::make<kit::UITabBarController>();
            tabs->setViewControllers({navigation});
            window->setRootViewController(tabs);
        } else {
            window->setRootViewController(navigation);
        }
        window->makeKeyAndVisible();
        settle();
    }
    // Runs what is due and lays the window out.
    virtual void settle() {
        kit::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        kit::RunLoop::main().runUntilIdle();
    }
    // Waits until every reply asked for is in.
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
    std::shared_ptr<Screen> screen;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UITabBarController> tabs;
    std::shared_ptr<kit::UIWindow> window;
    std::vector<int> tabMoves;
};

}  // namespace rowtest
