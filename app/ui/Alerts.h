#pragma once

#include <functional>
#include <memory>
#include <string>

#include "uikit/UIAlertAction.h"
#include "uikit/UIViewController.h"

namespace app {

// The app's one-button alert.
class Alerts {
  public:
    using Handler = std::function<void(const std::shared_ptr<kit::UIAlertAction>& action)>;

    Alerts() = delete;

    // Presents an alert with one "باشه" (localised) button over the screen; the button closes it, then
    // runs the handler when there is one. Callers title errors "خطا".
    static void showAlert(const std::string& title, const std::string& message,
                          const std::shared_ptr<kit::UIViewController>& viewController, Handler handler = {});
};

}  // namespace app
