#include "shell/AppDelegate.h"

#include "foundation/Testing.h"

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

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return sharedDelegate();
}

void AppDelegate::setShared(std::shared_ptr<AppDelegate> delegate) {
    sharedDelegate() = std::move(delegate);
}

}  // namespace app
