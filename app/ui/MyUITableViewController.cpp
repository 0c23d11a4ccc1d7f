/*
 * Wires a table screen to the shared screen parts. postInit registers the named actions that the
 * bar buttons refer to, viewDidLoad adds the menu button, and each viewWillAppear styles the bar,
 * checks the connection and tests the opening schedule. The button, popup, cart and menu-toggle
 * methods pass the screen itself to BaseScreenParts, while the storyboard and presentation calls
 * go to MyUIViewController, so both bases follow one rule. The schedule and the closed message are
 * read from the settings in GlobalVariables.
 */
#include "ui/MyUITableViewController.h"

#include <algorithm>
#include <cstdio>

#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Calendar.h"
#include "services/BannerMessenger.h"
#include "services/SideDrawerController.h"
#include "ui/BaseScreenParts.h"
#include "ui/CustomerLanguage.h"
#include "ui/MyUIViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UINavigationController.h"

namespace app {

namespace {

constexpr const char* kOfflineTitle = "به اینترنت وصل نیستید.برای تلاش مجدد اینجا را لمس کنید";

}  // namespace

MyUITableViewController::MyUITableViewController() = default;

MyUITableViewController::MyUITableViewController(kit::UITableViewStyle style)
    : kit::UITableViewController(style) {}

MyUITableViewController::MyUITableViewController(const kit::Coder& coder)
    : kit::UITableViewController(coder) {}

MyUITableViewController::MyUITableViewController(std::string nibName)
    : kit::UITableViewController(std::move(nibName)) {}

void MyUITableViewController::postInit() {
    kit::UITableViewController::postInit();
    // These methods share one signature, so a table of member pointers can register them. They are
    // virtual, and a call through a member pointer still reaches a subclass's override.
    const std::pair<const char*, void (MyUITableViewController::*)()> actions[] = {
        {"AddSearchButton", &MyUITableViewController::AddSearchButton},
        {"ShowSearchViewController", &MyUITableViewController::ShowSearchViewController},
        {"CheckInternet", &MyUITableViewController::CheckInternet},
        {"AddMenuButton", &MyUITableViewController::AddMenuButton},
        {"RightBarClick", &MyUITableViewController::RightBarClick},
        {"ShowShoppingCart", &MyUITableViewController::ShowShoppingCart},
        {"BindToChangeCartCount", &MyUITableViewController::BindToChangeCartCount},
        {"UpdateCartCount", &MyUITableViewController::UpdateCartCount},
    };
    for (const auto& [name, method] : actions) {
        // The pointer is copied into the lambda because the table is gone when postInit returns.
        // The screen is held as a plain this, so an action must not run after the screen is
        // destroyed.
        registerAction(name, [this, action = method](const Sender&) { (this->*action)(); });
    }
    // Returns a pointer, so it does not fit the table; the action drops the result.
    registerAction("GetMenuController", [this](const Sender&) { GetMenuController(); });
    // Run by name, this passes the default, false.
    registerAction("addShoppingCart:", [this](const Sender&) { addShoppingCart(); });
}

std::shared_ptr<kit::UIViewController> MyUITableViewController::storyboardInstance(
    const std::string& className) {
    return MyUIViewController::storyboardInstance(className);
}

std::shared_ptr<kit::UIPresentationController> MyUITableViewController::presentationController(
    const std::shared_ptr<kit::UIViewController>& presented,
    const std::shared_ptr<kit::UIViewController>& presenting,
    const std::shared_ptr<kit::UIViewController>& source) {
    return MyUIViewController::presentationControllerFor(presented, presenting);
}

kit::CGFloat MyUITableViewController::getNavigationbarHeight() {
    return BaseScreenParts::navigationBarHeight();
}

void MyUITableViewController::AddSearchButton() {
    // The action is given by name and must match one registered in postInit.
    BaseScreenParts::putBarButton(*this, "ic_search", "ShowSearchViewController",
                                  BaseScreenParts::BarSide::left);
}

void MyUITableViewController::ShowSearchViewController() {
    BaseScreenParts::presentSearchPopup(*this);
}

std::shared_ptr<RightMenuViewController> MyUITableViewController::GetMenuController() {
    const auto& sideMenu = ShellHooks::shared().sideMenu;
    // Without a side-menu hook there is no menu screen, so callers must allow for null.
    if (!sideMenu) return nullptr;
    return sideMenu(customerIsEnglish() ? kit::DrawerSide::left : kit::DrawerSide::right);
}

void MyUITableViewController::CheckInternet() {
    BaseScreenParts::addOfflineBarIfOffline(*this, kOfflineTitle);
}

void MyUITableViewController::AddMenuButton() {
    BaseScreenParts::putBarButton(*this, "icon-menu", "RightBarClick", BaseScreenParts::BarSide::right);
    BaseScreenParts::growMenuButton(*this);
}

void MyUITableViewController::RightBarClick() {
    BaseScreenParts::toggleMenu(*this);
}

void MyUITableViewController::ShowShoppingCart() {
    BaseScreenParts::pushCart(*this);
}

void MyUITableViewController::addShoppingCart(bool toRight) {
    ShopingCartToRight = toRight;
}

void MyUITableViewController::viewDidLoad() {
    kit::UITableViewController::viewDidLoad();
    AddMenuButton();
}

void MyUITableViewController::viewWillAppear(bool animated) {
    kit::UITableViewController::viewWillAppear(animated);
    BaseScreenParts::applyBarLook(*this);
    CheckInternet();
    announceClosedShop();
}

void MyUITableViewController::didReceiveMemoryWarning() {
    kit::UITableViewController::didReceiveMemoryWarning();
}

// Runs at each appearance, so the banner is asked for again whenever the screen comes back in a
// closed hour. Day and hour are taken from the same moment, so they cannot fall on two sides of
// midnight.
void MyUITableViewController::announceClosedShop() {
    const kit::Date now = kit::Date::now();
    const auto& settings = GlobalVariables::shared().ShopSetting;
    const int hour = kit::Calendar::current().component(kit::Calendar::Component::hour, now);
    if (!scheduleClosesShopInHour(settings.scheduleTime, dayOfWeek(now), hour)) return;
    auto navigation = navigationController();
    // The banner is shown through the navigation controller, so a screen outside one announces
    // nothing.
    if (!navigation) return;
    kit::BannerMessenger::shared().showNavigationBarBanner(settings.closedMessage, kit::UIColor::white(),
                                                           UIColorExt::color(UIColorExt::my::red), {},
                                                           navigation);
}

bool MyUITableViewController::scheduleClosesShopInHour(const std::vector<ShopSchedule>& schedule, int day,
                                                       int hour) {
    auto today = std::find_if(schedule.begin(), schedule.end(),
                              [day](const ShopSchedule& entry) { return entry.day == day; });
    // A day without an entry counts as open.
    if (today == schedule.end()) return false;
    char text[32];
    // Two digits make text order agree with time order: 9 becomes "09:00", which sorts before
    // "13:00", while "9:00" would sort after it. Minutes are left out, so 13:45 is tested as
    // "13:00": inside a range from "12:30" to "13:30", outside one from "13:30" to "15:00".
    std::snprintf(text, sizeof text, "%02d:00", hour);
    const std::string now = text;
    return std::any_of(today->hours.begin(), today->hours.end(), [&now](const ShopScheduleTime& range) {
        return range.start <= now && now <= range.end;
    });
}

}  // namespace app
