/*
 * Builds and presents an alert with a single button.
 */
#include "ui/Alerts.h"

#include "foundation/Localize.h"
#include "uikit/Object.h"
#include "uikit/UIAlertController.h"

namespace app {

namespace {
constexpr const char* kOK = "باشه";
}  // namespace

void Alerts::showAlert(const std::string& title, const std::string& message,
                       const std::shared_ptr<kit::UIViewController>& viewController, Handler handler) {
    // Without a screen the alert is dropped and the handler does not run, so callers cannot count
    // on it for work that must happen.
    if (!viewController) return;
    auto alert = kit::make<kit::UIAlertController>(title, message, kit::UIAlertControllerStyle::alert);
    kit::UIAlertAction::Handler onTap;
    // Wrapping an empty handler would give the button a non-empty one that throws when called.
    if (handler) {
        onTap = [handler = std::move(handler)](const std::shared_ptr<kit::UIAlertAction>& action) {
            handler(action);
        };
    }
    alert->addAction(kit::make<kit::UIAlertAction>(kit::localized(kOK), kit::UIAlertActionStyle::defaultStyle,
                                                   std::move(onTap)));
    viewController->present(alert, true);
}

}  // namespace app
