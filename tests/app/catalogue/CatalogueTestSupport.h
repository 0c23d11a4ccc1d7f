#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalogue/CatalogueScenes.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "shell/ShellScenes.h"
#include "strips/StripScenes.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace cataloguetest {

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A clean platform with the app's scenes (the catalogue's, and the screens and placeholders they open),
// talking to the shop at the given address.
inline void resetCatalogue(const std::string& server) {
    kit::testing::resetPlatform();
    kit::Console::setSink([](std::string_view) {});
    shop().ServerName = server;
    app::registerAppScenes();
}

// A key window whose root is a navigation controller holding the screen.
struct Stage {
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;

    static Stage around(const std::shared_ptr<kit::UIViewController>& screen) {
        Stage stage;
        stage.navigation = kit::make<kit::UINavigationController>(screen);
        stage.window = kit::make<kit::UIWindow>();
        stage.window->setRootViewController(stage.navigation);
        stage.window->makeKeyAndVisible();
        stage.settle();
        return stage;
    }
    void settle() const { kit::RunLoop::main().runUntilIdle(); }
};

}  // namespace cataloguetest
