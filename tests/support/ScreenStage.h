#pragma once

#include <memory>

#include "foundation/RunLoop.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

namespace support {

// A key window whose root is a navigation controller holding the screen.
struct ScreenStage {
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;

    static ScreenStage around(const std::shared_ptr<kit::UIViewController>& screen) {
        ScreenStage stage;
        stage.navigation = kit::make<kit::UINavigationController>(screen);
        stage.show(stage.navigation);
        return stage;
    }
    // The same, inside a tab bar as the side menu's screens are.
    static ScreenStage inTabs(const std::shared_ptr<kit::UIViewController>& screen) {
        ScreenStage stage;
        stage.navigation = kit::make<kit::UINavigationController>(screen);
        auto tabs = kit::make<kit::UITabBarController>();
        tabs->setViewControllers({stage.navigation});
        stage.show(tabs);
        return stage;
    }
    void settle() const { kit::RunLoop::main().runUntilIdle(); }

  private:
    void show(const std::shared_ptr<kit::UIViewController>& root) {
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
    }
};

}  // namespace support
