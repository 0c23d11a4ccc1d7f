#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIViewController.h"

namespace kit {

class UIWindow;

enum class UIApplicationState { active = 0, inactive = 1, background = 2 };

// Where the application hands addresses that leave the app (browser, dialler, maps). None installed: nothing
// opens.
class UIApplicationURLHandler {
  public:
    virtual ~UIApplicationURLHandler() = default;
    virtual bool canOpen(const std::string& url) = 0;
    // Calls the completion with whether it opened, on a later turn.
    virtual void open(const std::string& url, const std::map<std::string, std::string>& options,
                      std::function<void(bool opened)> completion) = 0;
};

// The running app: its delegate, windows, status bar and the doors to the outside. The life-cycle calls are
// made by the host, and by tests.
class UIApplication {
  public:
    static UIApplication& shared();

    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);
    // The live windows that were ever made key, in that order.
    std::vector<std::shared_ptr<UIWindow>> windows() const;

    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    // The top strip of the screen, 20 points high.
    CGRect statusBarFrame() const;
    UIApplicationState applicationState() const { return state_; }

    // Addresses that leave the app, through the installed handler. An address the handler takes puts the
    // app in the background (resign active, enter background) until it is brought back.
    bool canOpenURL(const std::string& url) const;
    void open(const std::string& url, const std::map<std::string, std::string>& options = {},
              std::function<void(bool opened)> completion = {});
    // The older form: true when the handler takes the address.
    bool openURL(const std::string& url);
    void setURLHandler(std::shared_ptr<UIApplicationURLHandler> handler) { urlHandler_ = std::move(handler); }

    // The orientations allowed now: the delegate's answer for the key window.
    std::uint32_t supportedInterfaceOrientations();

    // Starts the app: installs the delegate, makes the window with the storyboard's initial screen (when
    // the storyboard has one), hands it to the delegate, asks didFinishLaunching, shows the window, and
    // becomes active. Gives the delegate's answer.
    bool launch(std::shared_ptr<UIApplicationDelegate> delegate, const LaunchOptions* options = nullptr,
                const std::string& mainStoryboard = "Main");
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();

    // The names posted through the default notification centre.
    static constexpr const char* didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* willResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* didEnterBackgroundNotification =
        "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* willEnterForegroundNotification =
        "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* willTerminateNotification = "UIApplicationWillTerminateNotification";

  private:
    UIApplication() = default;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::weak_ptr<UIWindow> keyWindow_;
    std::vector<std::weak_ptr<UIWindow>> windows_;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::defaultStyle;
    bool statusBarHidden_ = false;
    UIApplicationState state_ = UIApplicationState::inactive;
    std::shared_ptr<UIApplicationURLHandler> urlHandler_;
};

}  // namespace kit
