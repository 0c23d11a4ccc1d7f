#pragma once

#include <memory>

#include "host/HostScreen.h"
#include "services/AlertSheetController.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

// What the session's commands share about the way from the window to the top screen.
namespace kit::HostPath {

// The last controller of the kind on the way from the root to the top screen.
template <class T>
std::shared_ptr<T> lastOnPath(const std::shared_ptr<UIWindow>& window) {
    std::shared_ptr<T> last;
    auto shown = window ? window->rootViewController() : nullptr;
    while (shown) {
        if (auto found = std::dynamic_pointer_cast<T>(shown)) last = found;
        auto next = shown->presentedViewController();
        shown = next ? next : shown->visibleChildViewController();
    }
    return last;
}

// An alert or sheet on top takes every touch.
inline constexpr const char* kAlertShowing = "an alert is showing; tap one of its actions";

inline bool alertOnTop(const std::shared_ptr<UIWindow>& window) {
    auto top = HostScreen::topController(window);
    return std::dynamic_pointer_cast<UIAlertController>(top) ||
           std::dynamic_pointer_cast<AlertSheetController>(top);
}

}  // namespace kit::HostPath
