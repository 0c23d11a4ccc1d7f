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
#include "support/ScreenStage.h"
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

using Stage = support::ScreenStage;

}  // namespace cataloguetest
