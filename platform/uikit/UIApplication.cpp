/*
 * Runs the app's life cycle and tracks its windows. Each transition checks the current state,
 * stores the new one, tells the delegate and then posts the notification, so observers run after
 * the delegate and both see the new state. Launching ends in the active state, and opening an
 * outside address can move the app to the background. Delegate calls go through a local shared
 * pointer, which keeps the delegate alive if the callback replaces it.
 */
#include "uikit/UIApplication.h"

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace kit {

UIApplication& UIApplication::shared() {
    // Never destroyed: tearing the screens down at exit would run their code after other singletons
    // (animations, the run loop) are already gone.
    static UIApplication& application = *[] {
        // The reset assigns a fresh value to the same object, so references to the application
        // stay valid.
        testing::registerReset("kit.uikit.application", [] { shared() = UIApplication(); });
        return new UIApplication();
    }();
    return application;
}

// Null clears the key window and leaves the list as it is. A window made key again keeps its first
// position, and expired entries are dropped on the way.
void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window) {
    keyWindow_ = window;
    if (!window) return;
    std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
    for (auto& known : windows_) {
        if (known.lock() == window) return;
    }
    windows_.push_back(window);
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    std::vector<std::shared_ptr<UIWindow>> live;
    for (auto& weak : windows_) {
        if (auto window = weak.lock()) live.push_back(window);
    }
    return live;
}

CGRect UIApplication::statusBarFrame() const {
    if (statusBarHidden_) return CGRect::zero();
    return {0, 0, UIScreen::main().bounds().width(), UIBarMetrics::statusBarHeight};
}

bool UIApplication::canOpenURL(const std::string& url) const {
    return urlHandler_ && urlHandler_->canOpen(url);
}

void UIApplication::open(const std::string& url, const std::map<std::string, std::string>& options,
                         std::function<void(bool opened)> completion) {
    if (urlHandler_) {
        // As on the phone, the browser or dialler that takes the address comes to the front and the app
        // goes to the background until the shopper comes back.
        const bool leaves = urlHandler_->canOpen(url);
        urlHandler_->open(url, options, std::move(completion));
        if (leaves) enterBackground();
    } else if (completion) {
        // Posted instead of called, so the caller gets its completion on a later turn here too, as
        // the handler's contract promises.
        RunLoop::main().post([completion = std::move(completion)] { completion(false); });
    }
}

bool UIApplication::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    open(url);
    return true;
}

std::uint32_t UIApplication::supportedInterfaceOrientations() {
    if (!delegate_) return UIInterfaceOrientationMask::allButUpsideDown;
    auto keep = delegate_;
    return keep->supportedInterfaceOrientations(*this, keyWindow());
}

// The storyboard window is handed over before didFinishLaunching, so the delegate can use or
// replace it there. A null delegate ends the launch with false before a window is made, and the
// state does not change.
bool UIApplication::launch(std::shared_ptr<UIApplicationDelegate> delegate, const LaunchOptions* options,
                           const std::string& mainStoryboard) {
    delegate_ = std::move(delegate);
    if (!delegate_) return false;
    auto keep = delegate_;
    if (auto initial = UIStoryboard(mainStoryboard).instantiateInitialViewController()) {
        auto window = make<UIWindow>(UIScreen::main().bounds());
        window->setRootViewController(initial);
        keep->setWindow(window);
    }
    bool answer = keep->didFinishLaunchingWithOptions(*this, options);
    // Asks the delegate again, since it may have set its own window; one that is already visible
    // is left alone.
    if (auto window = keep->window(); window && window->isHidden()) window->makeKeyAndVisible();
    becomeActive();
    return answer;
}

void UIApplication::becomeActive() {
    // A repeated call sends no second round of callbacks; the other transitions have similar
    // checks.
    if (state_ == UIApplicationState::active) return;
    state_ = UIApplicationState::active;
    if (auto keep = delegate_) keep->applicationDidBecomeActive(*this);
    NotificationCenter::defaultCenter().post(didBecomeActiveNotification);
}

void UIApplication::resignActive() {
    if (state_ != UIApplicationState::active) return;
    state_ = UIApplicationState::inactive;
    if (auto keep = delegate_) keep->applicationWillResignActive(*this);
    NotificationCenter::defaultCenter().post(willResignActiveNotification);
}

void UIApplication::enterBackground() {
    // An active app passes through inactive first, so the delegate hears willResignActive before
    // didEnterBackground. An app that is already inactive skips that step.
    resignActive();
    if (state_ == UIApplicationState::background) return;
    state_ = UIApplicationState::background;
    if (auto keep = delegate_) keep->applicationDidEnterBackground(*this);
    NotificationCenter::defaultCenter().post(didEnterBackgroundNotification);
}

void UIApplication::enterForeground() {
    if (state_ != UIApplicationState::background) return;
    // Goes to inactive, not straight to active, so that becomeActive at the end does its own step
    // and its callbacks follow those for the foreground.
    state_ = UIApplicationState::inactive;
    if (auto keep = delegate_) keep->applicationWillEnterForeground(*this);
    NotificationCenter::defaultCenter().post(willEnterForegroundNotification);
    becomeActive();
}

// Leaves the state unchanged and has no check for repeats, so each call notifies again.
void UIApplication::terminate() {
    if (auto keep = delegate_) keep->applicationWillTerminate(*this);
    NotificationCenter::defaultCenter().post(willTerminateNotification);
}

}  // namespace kit
