#pragma once

#include <memory>
#include <string>

#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace contenttest {

// A clean platform with every scene of the app, talking to a loopback shop, and a window whose root is a
// navigation controller the screen under test is pushed on.
class ContentStage {
  public:
    ContentStage() {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        kit::Effects::shared().clear();
        shop = std::make_unique<support::LoopbackShop>();
        app::GlobalVariables::shared().ShopSetting.ServerName = shop->baseURL();
        app::registerAppScenes();
        kit::UIImage::registerNamed(
            "img_blog_placeholder",
            std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "img_blog_placeholder"}));
    }
    ~ContentStage() {
        window.reset();
        navigation.reset();
        shop.reset();
    }
    ContentStage(const ContentStage&) = delete;
    ContentStage& operator=(const ContentStage&) = delete;

    template <class T>
    std::shared_ptr<T> make(const std::string& identifier) {
        return kit::UIStoryboard("Main").instantiateViewController<T>(identifier);
    }

    // The screen on top of a plain root screen, so leaving it is a pop.
    void show(const std::shared_ptr<kit::UIViewController>& screen) {
        navigation = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
        navigation->pushViewController(screen, false);
        settle();
    }
    void settle() const { kit::RunLoop::main().runUntilIdle(); }
    // Pops the screen and lets go of the test's hold on it; what is left says whether anything still holds
    // it.
    template <class T>
    std::weak_ptr<T> leave(std::shared_ptr<T>& screen) {
        navigation->popViewController(false);
        std::weak_ptr<T> left = screen;
        screen.reset();
        settle();
        return left;
    }
    bool until(const std::function<bool()>& done) { return support::pumpUntil(done); }
    bool untilRequests(std::size_t count) {
        return until([&] { return shop->requestCount() >= count; });
    }
    // The query of a request without the locale the client adds.
    static std::map<std::string, std::string> asked(const support::LoopbackShop::RecordedRequest& request) {
        auto fields = support::queryFields(request.query);
        fields.erase("locale");
        return fields;
    }

    std::unique_ptr<support::LoopbackShop> shop;
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;
};

}  // namespace contenttest
