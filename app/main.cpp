/*
 * Registers a delegate factory and three run-settings callbacks, then enters the application loop.
 * Registration comes first because UIApplicationMain receives only a name, which must match the
 * "AppDelegate" string registered here.
 */
#include <memory>

#include "core/BuildSettings.h"
#include "host/ApplicationMain.h"
#include "shell/AppDelegate.h"

int main(int argc, char** argv) {
    kit::registerDelegateClass("AppDelegate", [] { return std::make_shared<app::AppDelegate>(); });
    kit::setRunSettingsCheck(
        [](const kit::JSON& settings) { return app::BuildSettings::refusalOf(settings); });
    kit::setRunSettingsKeyCheck([](const std::string& key) { return app::BuildSettings::holds(key); });
    kit::setRunSettingsHandler([](const kit::JSON& settings) { app::BuildSettings::overrideWith(settings); });
    // 0 when the loop ends; a script's run gives its status.
    return kit::UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
