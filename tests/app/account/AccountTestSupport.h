#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "support/ScreenStage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace accounttest {

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A clean platform with the app's scenes, talking to the shop at the given address; the console is kept
// so a test can look for what must never reach it.
inline void resetAccount(const std::string& server, std::string* console = nullptr) {
    kit::testing::resetPlatform();
    kit::Console::setSink([console](std::string_view text) {
        if (console) console->append(text);
    });
    shop().ServerName = server;
    app::registerAppScenes();
}

template <class T>
std::shared_ptr<T> scene(const std::string& identifier) {
    return kit::UIStoryboard("Main").instantiateViewController<T>(identifier);
}

using Stage = support::ScreenStage;

// The titles of the banners shown so far, in order.
inline std::vector<std::string> bannerTitles() {
    std::vector<std::string> titles;
    for (const auto& effect : kit::Effects::shared().entries(kit::EffectKind::banner))
        titles.push_back(effect.field("title"));
    return titles;
}

// The message of a table's empty-state background; empty when it has none.
inline std::string emptyText(const kit::UITableView& table) {
    const auto& background = table.backgroundView();
    if (!background || background->subviews().size() < 2) return {};
    auto label = std::dynamic_pointer_cast<kit::UILabel>(background->subviews().at(1));
    return label ? label->text().value_or("") : "";
}

}  // namespace accounttest
