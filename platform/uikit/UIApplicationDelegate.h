/*
 * Gives an app its hooks into launch, interface orientation and the moves between active,
 * background and terminated. An app overrides the calls it needs, and the rest fall back to empty
 * bodies or fixed answers.
 */
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "uikit/UIDevice.h"

namespace kit {

class UIApplication;
class UIWindow;

using LaunchOptions = std::map<std::string, std::any>;

// What the application tells the app's delegate. Every call has a default; the delegate owns its window.
class UIApplicationDelegate {
  public:
    virtual ~UIApplicationDelegate() = default;

    virtual std::shared_ptr<UIWindow> window() const { return window_; }
    // Replacing the window drops this delegate's share of the former one, which is destroyed if
    // nothing else holds it.
    virtual void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

    // The options come by pointer, so an override has to allow for null before reading them.
    virtual bool didFinishLaunchingWithOptions(UIApplication& application, const LaunchOptions* options) {
        return true;
    }
    // The default ignores both arguments, so each window gets the same mask.
    virtual std::uint32_t supportedInterfaceOrientations(UIApplication& application,
                                                         const std::shared_ptr<UIWindow>& window) {
        return UIInterfaceOrientationMask::allButUpsideDown;
    }
    virtual void applicationDidBecomeActive(UIApplication& application) {}
    virtual void applicationWillResignActive(UIApplication& application) {}
    virtual void applicationDidEnterBackground(UIApplication& application) {}
    virtual void applicationWillEnterForeground(UIApplication& application) {}
    virtual void applicationWillTerminate(UIApplication& application) {}

  private:
    std::shared_ptr<UIWindow> window_;
};

}  // namespace kit
