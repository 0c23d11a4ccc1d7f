#include "shell/AppDelegate.h"

#include <algorithm>
#include <string>

#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/Testing.h"
#include "home/ExploreViewController.h"
#include "models/CustomerModel.h"
#include "services/CrashReporter.h"
#include "services/PushNotificationService.h"
#include "services/SideDrawerController.h"
#include "shell/MainTabbarViewController.h"
#include "shell/ShellAppearance.h"
#include "shell/ShellScenes.h"
#include "ui/GlobalFunctions.h"
#include "ui/MainStoryboard.h"
#include "ui/SystemFontOverride.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr const char* kCrashReportingKit = "CrashReportingKit";

// The push token is a credential: the console shows no more than its first four characters (fewer for a
// short token, never a quarter of it or more) and the same mask as a secret in a logged reply.
std::string maskedToken(const std::string& token) {
    const std::size_t shown = token.empty() ? 0 : std::min<std::size_t>(4, (token.size() - 1) / 4);
    std::size_t kept = 0;
    while (kept < shown && static_cast<unsigned char>(token[kept]) < 0x80) ++kept;
    return token.substr(0, kept) + "***";
}

std::shared_ptr<AppDelegate>& sharedDelegate() {
    static std::shared_ptr<AppDelegate>& delegate = []() -> std::shared_ptr<AppDelegate>& {
        static std::shared_ptr<AppDelegate> instance;
        kit::testing::registerReset("app.AppDelegate", [] { instance.reset(); });
        return instance;
    }();
    return delegate;
}

// The home screen when the shopper sees it: the top of the selected tab, with nothing presented over it.
std::shared_ptr<ExploreViewController> homeInFront(const std::shared_ptr<kit::SideDrawerController>& drawer) {
    if (!drawer || drawer->presentedViewController()) return nullptr;
    auto tabs = std::dynamic_pointer_cast<MainTabbarViewController>(drawer->centerViewController());
    if (!tabs || tabs->presentedViewController()) return nullptr;
    auto stack = std::dynamic_pointer_cast<kit::UINavigationController>(tabs->selectedViewController());
    if (!stack || stack->presentedViewController()) return nullptr;
    auto home = std::dynamic_pointer_cast<ExploreViewController>(stack->topViewController());
    return home && !home->presentedViewController() ? home : nullptr;
}

}  // namespace

bool AppDelegate::didFinishLaunchingWithOptions(kit::UIApplication&, const kit::LaunchOptions* options) {
    prepareStart();
    // Replies are never cached by our HTTP client, so there is no response cache to empty first.
    mainStoryboard = kit::make<kit::UIStoryboard>(kMainStoryboard);
    setLaunchAppearance();
    startServices(options);
    // The scenes are registered here, so the platform may have found no initial screen for the window.
    if (!window()) {
        if (auto initial = mainStoryboard->instantiateInitialViewController()) {
            auto made = kit::make<kit::UIWindow>(kit::UIScreen::main().bounds());
            made->setRootViewController(initial);
            setWindow(made);
        }
    }
    return true;
}

// What the shell owns at start besides the launch steps: the scenes, the system font and the hooks.
void AppDelegate::prepareStart() {
    SystemFontOverride::install();
    registerAppScenes();
    GlobalFunctions::installCartBanners();
    installCartTabHooks();
    installRootHooks();
}

// The Persian look; ChangeFonts switches the faces when an English root is built.
void AppDelegate::setLaunchAppearance() {
    using namespace ShellAppearance;
    setAlertLabelFont();
    setLabelFaces(FontColumn::persian);
    kit::Localize::setCurrentLanguage(std::string(kit::Localize::kDefaultLanguage));
    setStatusBarStyle();
    setNavigationBarTint();
    setNavigationBarTitle(FontColumn::persian);
    setBarButtonFont(FontColumn::persian);
    setTabBarBackground();
    setTabBarTint();
    setTabItemFont(FontColumn::persian);
}

void AppDelegate::startServices(const kit::LaunchOptions* options) {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    auto& push = kit::PushNotificationService::shared();
    push.start(options, GlobalVariables::shared().ShopSetting.PushServiceAppId,
               [weak](const kit::PushOpenedResult& result) {
                   if (auto self = weak.lock()) self->handleOpenedMessage(result.additionalData);
               });
    push.requestIdentifiers(
        [weak](const std::optional<std::string>& userId, const std::optional<std::string>& pushToken) {
            if (auto self = weak.lock()) self->handleIdentifiers(userId, pushToken);
        });
    kit::CrashReporter::start({kCrashReportingKit});
}

std::uint32_t AppDelegate::supportedInterfaceOrientations(kit::UIApplication&,
                                                          const std::shared_ptr<kit::UIWindow>&) {
    return orientationLock;
}

// Back from the bank's page with an order: the home tab shows its result.
void AppDelegate::applicationDidBecomeActive(kit::UIApplication&) {
    if (currentCustomer().lastOrderId == 0 || !menuViewContorller) return;
    menuViewContorller->showHome();
    // Home that was already in front does not appear again, so the check of its appearance runs here.
    if (currentCustomer().lastOrderId == 0) return;
    if (auto home = homeInFront(centerContainer)) home->CheckForLastOrder();
}

void AppDelegate::handleOpenedMessage(const std::optional<kit::JSON>& additionalData) {
    // A message without data still replaces a pending one, and routes nowhere.
    NotificationData = additionalData.value_or(kit::JSON(nullptr));
    if (!centerContainer) return;
    if (auto tabs =
            std::dynamic_pointer_cast<MainTabbarViewController>(centerContainer->centerViewController())) {
        tabs->CheckForNotification();
    }
}

void AppDelegate::handleIdentifiers(const std::optional<std::string>& userId,
                                    const std::optional<std::string>& pushToken) {
    if (!userId) return;
    GlobalVariables::shared().ShopSetting.DeviceId = *userId;
    currentCustomer().DeviceId = *userId;
    kit::Console::print("push userId: " + *userId);
    if (pushToken) kit::Console::print("push token: " + maskedToken(*pushToken));
}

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
