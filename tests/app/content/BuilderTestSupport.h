#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/BuilderScenes.h"
#include "content/SinglePostBuilderViewController.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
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
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

namespace buildertest {

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A post reply whose page-builder list is `elements` (JSON text).
inline std::string postReply(const std::string& elements) {
    return R"({"success":true,"post":{"id":710,"title":"راهنمای خرید نوروزی","has_post_builder":true,)"
           R"("post_builder":{"elements":)" +
           elements + "}}}";
}

// The page-builder screen from the main storyboard with post 710, in a navigation controller in a tab bar in
// a key window, against a loopback shop. Tab moves are recorded instead of slid.
class BuilderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        app::registerStripScenes();
        app::registerHomeScenes();
        app::registerCatalogueScenes();
        app::registerProductScenes();
        app::registerCartPopupScenes();
        app::registerBuilderScenes();
        app::registerCheckoutScenes();
        app::registerScreenScenes();
        kit::URLOpener::install();
        for (const char* icon :
             {"ic_arrow_right", "ic_format_list_bulleted", "ic_view_carousel", "ic_search"})
            kit::UIImage::registerNamed(icon, kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = icon}));
        server = std::make_unique<support::LoopbackShop>();
        shop().ServerName = server->baseURL();
        shop().InstagramLinkBase = "https://insta.example/";
        shop().TelegramLinkBase = "http://tg.example/";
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

    std::shared_ptr<app::SinglePostBuilderViewController> make() {
        auto made = kit::UIStoryboard("Main").instantiateViewController<app::SinglePostBuilderViewController>(
            app::SinglePostBuilderViewController::kIdentifier);
        made->post = std::make_shared<app::PostModel>(kit::JSON::parse(R"({"id":710})"));
        return made;
    }
    // Puts the screen on screen; with `inTabs` false it has a navigation controller but no tab bar.
    void present(std::shared_ptr<app::SinglePostBuilderViewController> shown, bool inTabs = true) {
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
    // Shows the screen and waits for the post's reply with these elements and the list replies after it.
    void show(const std::string& elements, bool inTabs = true) {
        server->route("GET", "zephlon/posts/710", {.body = postReply(elements)});
        present(make(), inTabs);
        ASSERT_TRUE(support::pumpUntil([this] { return screen->elements.GridKeys.has_value(); }));
        waitForReplies();
    }
    // Runs what is due, lays the window out, and lets the indicators' half-second fades end.
    void settle() {
        kit::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        kit::RunLoop::main().advance(1);
        kit::RunLoop::main().runUntilIdle();
    }
    void waitForReplies() {
        ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        settle();
    }
    // Replaces the rows with these elements and has the table take its cells again, so the cells on screen
    // go back to their queues and come out for the new rows in row order.
    void rebuild(const std::string& elements) {
        ASSERT_TRUE(screen->elements.read(kit::JSON::parse(postReply(elements))));
        table()->reloadData();
        settle();
    }
    std::string iconOf(const std::shared_ptr<kit::UIButton>& button) const {
        auto image = button ? button->image(kit::UIControlState::normal) : nullptr;
        return image ? image->descriptor().name : "";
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
    std::vector<support::LoopbackShop::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::LoopbackShop::RecordedRequest> found;
        for (const auto& request : server->requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    std::unique_ptr<support::LoopbackShop> server;
    std::shared_ptr<app::SinglePostBuilderViewController> screen;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UITabBarController> tabs;
    std::shared_ptr<kit::UIWindow> window;
    std::vector<int> tabMoves;
};

}  // namespace buildertest
