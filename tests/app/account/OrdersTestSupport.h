#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "net/HTTPClient.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace orderstest {

constexpr std::int64_t kCustomerId = 7;

// The app's scenes against a loopback shop, with the signed-in demo customer. A screen is shown pushed over
// a plain root, so a screen that pops itself can be seen leaving.
class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        kit::URLOpener::install();
        shop = std::make_unique<support::LoopbackShop>();
        app::GlobalVariables::shared().ShopSetting.ServerName = shop->baseURL();
        app::registerAppScenes();
        app::currentCustomer().id = kCustomerId;
    }
    void TearDown() override {
        window.reset();
        navigation.reset();
        shop.reset();
        kit::testing::resetPlatform();
    }

    void show(const std::shared_ptr<kit::UIViewController>& screen) {
        root = kit::make<kit::UIViewController>();
        navigation = kit::make<kit::UINavigationController>(root);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        settle();
    }
    void settle() {
        kit::RunLoop::main().runUntilIdle();
        if (window) window->layoutIfNeeded();
        kit::RunLoop::main().runUntilIdle();
    }
    // Waits until every request sent has its reply delivered, without moving the clock.
    void deliver() {
        ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        settle();
    }
    // As deliver(), then lets fades finish.
    void waitForReplies() {
        deliver();
        kit::RunLoop::main().advance(1);
        settle();
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& effect : kit::Effects::shared().entries("openURL"))
            urls.push_back(effect.field("url"));
        return urls;
    }

    std::unique_ptr<support::LoopbackShop> shop;
    std::shared_ptr<kit::UIViewController> root;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UIWindow> window;
};

}  // namespace orderstest
