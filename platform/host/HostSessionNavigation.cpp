#include "host/ControlName.h"
#include "host/HostEffects.h"
#include "host/HostPath.h"
#include "host/HostSession.h"
#include "services/AlertSheetAction.h"
#include "services/AlertSheetController.h"
#include "services/PickerSheet.h"
#include "services/SideDrawerController.h"
#include "services/StarRatingView.h"
#include "services/UIActivityViewController.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/ViewTreeText.h"

namespace kit {

namespace {

using Result = HostSession::Result;
using HostPath::alertOnTop;
using HostPath::kAlertShowing;
using HostPath::lastOnPath;

// Whether the navigation controller holds the top screen, so its bar is the one over it.
bool holdsTop(const std::shared_ptr<UINavigationController>& navigation,
              const std::shared_ptr<UIViewController>& top) {
    for (auto shown = top; shown; shown = shown->parent()) {
        if (shown == navigation) return true;
    }
    return false;
}

// The side drawer on the way to the top screen, unless a presented screen covers it.
std::shared_ptr<SideDrawerController> uncoveredDrawer(const std::shared_ptr<UIWindow>& window,
                                                      bool& covered) {
    std::shared_ptr<SideDrawerController> drawer;
    covered = false;
    auto shown = window ? window->rootViewController() : nullptr;
    while (shown) {
        if (auto found = std::dynamic_pointer_cast<SideDrawerController>(shown)) drawer = found;
        auto next = shown->presentedViewController();
        if (next && drawer) covered = true;
        shown = next ? next : shown->visibleChildViewController();
    }
    return drawer;
}

// The title of the action that cancels the alert or sheet on top: its cancel by style, else one whose
// title closes; none without one.
std::optional<std::string> cancelTitle(const std::shared_ptr<UIWindow>& window) {
    std::vector<std::pair<std::string, bool>> actions;  // title, cancel style
    auto top = HostScreen::topController(window);
    if (auto alert = std::dynamic_pointer_cast<UIAlertController>(top)) {
        for (const auto& action : alert->actions())
            actions.emplace_back(action->title().value_or(""), action->style() == UIAlertActionStyle::cancel);
    } else if (auto sheet = std::dynamic_pointer_cast<AlertSheetController>(top)) {
        for (const auto& action : sheet->actions())
            actions.emplace_back(action->title(), action->style() == AlertSheetActionStyle::cancel);
    }
    for (const auto& [title, cancel] : actions) {
        if (cancel) return title;
    }
    for (const auto& [title, cancel] : actions) {
        if (ControlName::closes(title)) return title;
    }
    return std::nullopt;
}

}  // namespace

// As on return from the browser: the app goes to the background, comes to the front and becomes active.
Result HostSession::activate() {
    auto& application = UIApplication::shared();
    if (application.applicationState() == UIApplicationState::active) application.enterBackground();
    application.enterForeground();
    application.becomeActive();
    return settled(std::nullopt);
}

Result HostSession::effects() const {
    std::string text;
    for (const auto& line : HostEffects::lines()) text += line + "\n";
    return {Outcome::ok, text.empty() ? "no effects\n" : text};
}

Result HostSession::back() {
    if (alertOnTop(window())) {
        if (auto title = cancelTitle(window())) return tapText(*title);
        return {Outcome::error, std::string(kAlertShowing) + "; it has no cancel"};
    }
    // An open side menu closes, as a finger on the screen beside it would close it.
    bool covered = false;
    if (auto drawer = uncoveredDrawer(window(), covered);
        drawer && !covered && drawer->openSide() != DrawerSide::none) {
        drawer->closeDrawer(true);
        return settled(std::nullopt);
    }
    auto top = HostScreen::topController(window());
    if (auto share = std::dynamic_pointer_cast<UIActivityViewController>(top)) {
        share->complete();
        return settled(std::nullopt);
    }
    if (auto picker = std::dynamic_pointer_cast<PickerSheet>(top)) {
        picker->cancel();
        return settled(std::nullopt);
    }
    auto navigation = lastOnPath<UINavigationController>(window());
    std::optional<std::string> missing;
    if (!navigation) {
        missing = "no navigation controller";
    } else if (navigation->isNavigationBarHidden()) {
        missing = "the navigation bar is hidden";
    } else if (auto button = navigation->navigationBar()->backButton();
               button && ViewTreeText::isShown(*button) && holdsTop(navigation, top)) {
        return tapView(button);
    } else {
        missing = "no back button";
    }
    // Without one, the close or cancel of the screen, as a person would look for it.
    const auto screen = HostScreen::read(window());
    for (const auto& control : screen.controls()) {
        if (ControlName::closes(control.name)) return tapControl(control);
    }
    return {Outcome::error, *missing + ", and no close or cancel on the screen"};
}

Result HostSession::rate(int stars) {
    if (alertOnTop(window())) return {Outcome::error, kAlertShowing};
    auto ratings = ViewTreeText::findAll(window(), [](const UIView& view) {
        auto* rating = dynamic_cast<const StarRatingView*>(&view);
        return rating && rating->touch() == StarTouch::enabled && ViewTreeText::isShown(view);
    });
    if (ratings.empty()) return {Outcome::error, "no rating on screen can be set"};
    const auto& shown = std::static_pointer_cast<StarRatingView>(ratings.front())->starViews();
    if (stars < 1 || stars > static_cast<int>(shown.size()))
        return {Outcome::error, "a rating has 1 to " + std::to_string(shown.size()) + " stars"};
    // A finger on that star.
    return settled(UIGestureRecognizer::simulateTap(shown[static_cast<std::size_t>(stars - 1)]));
}

Result HostSession::tab(int index) {
    auto tabs = lastOnPath<UITabBarController>(window());
    if (!tabs) return {Outcome::error, "no tab bar"};
    if (index >= static_cast<int>(tabs->viewControllers().size()))
        return {Outcome::error, "no tab " + std::to_string(index)};
    return settled(tabs->simulateTapTab(index));
}

Result HostSession::menu() {
    bool covered = false;
    auto drawer = uncoveredDrawer(window(), covered);
    if (!drawer) return {Outcome::error, "no side menu on this screen"};
    if (covered) return {Outcome::error, "a presented screen covers the side menu"};
    if (drawer->openSide() != DrawerSide::none) {
        drawer->closeDrawer(true);
        return settled(std::nullopt);
    }
    // The menu sits on the side of the interface language, which is the one side with a drawer.
    DrawerSide side = DrawerSide::none;
    if (drawer->rightDrawerViewController()) {
        side = DrawerSide::right;
    } else if (drawer->leftDrawerViewController()) {
        side = DrawerSide::left;
    }
    if (side == DrawerSide::none) return {Outcome::error, "the side drawer holds no menu"};
    drawer->openDrawerSide(side, true);
    return settled(std::nullopt);
}

}  // namespace kit
