#include "shell/AppDelegate.h"

#include "foundation/Testing.h"
#include "uikit/UIApplication.h"

namespace app {

namespace {

std::shared_ptr<AppDelegate>& sharedDelegate() {
    static std::shared_ptr<AppDelegate>& delegate = []() -> std::shared_ptr<AppDelegate>& {
        static std::shared_ptr<AppDelegate> instance;
        kit::testing::registerReset("app.AppDelegate", [] { instance.reset(); });
        return instance;
    }();
    return delegate;
}

}  // namespace

// FIXME: stand-in bodies until the launch sequence lands.
bool AppDelegate::didFinishLaunchingWithOptions(kit::UIApplication&, const kit::LaunchOptions*) {
    return true;
}
std::uint32_t AppDelegate::supportedInterfaceOrientations(kit::UIApplication&,
                                                          const std::shared_ptr<kit::UIWindow>&) {
    return orientationLock;
}
void AppDelegate::applicationDidBecomeActive(kit::UIApplication&) {}
void AppDelegate::ChangeFonts() {}
void AppDelegate::SetupMenu() {}
void AppDelegate::SetupMenuForceLogin() {}
void AppDelegate::handleOpenedMessage(const std::optional<kit::JSON>&) {}
void AppDelegate::handleIdentifiers(const std::optional<std::string>&, const std::optional<std::string>&) {}

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(kit::UIApplication::shared().delegate())) {
        return delegate;
    }
    return sharedDelegate();
}

void AppDelegate::setShared(std::shared_ptr<AppDelegate> delegate) {
    sharedDelegate() = std::move(delegate);
}

}  // namespace app
