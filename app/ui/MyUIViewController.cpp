/*
 * Gives a screen its shared behaviour and decides what its message strip shows. postInit registers
 * the named actions, viewDidLoad adds the menu button, and viewWillAppear runs the checks in
 * order: the pinned message first, the opening hours if none was shown, then the connection. The
 * opening hours also write is_shop_open in the settings shared through GlobalVariables. The static
 * storyboard and presentation functions keep no state, so they can serve screens outside this
 * class as well.
 */
#include "ui/MyUIViewController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Calendar.h"
#include "ui/BaseScreenParts.h"
#include "ui/FullSizePresentationController.h"
#include "ui/HalfSizePresentationController.h"
#include "ui/UIColorExt.h"
#include "uikit/HexColor.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kOfflineTitle = "اتصال به اینترنت میسر نمی باشد. تلاش مجدد؟ اینجا را لمس کنید";

}  // namespace

// The calendar counts weekdays from 1, so Sunday's 1 becomes 0, the numbering that the days of the
// schedule entries are compared in.
int dayOfWeek(kit::Date date) {
    return kit::Calendar::current().component(kit::Calendar::Component::weekday, date) - 1;
}

MyUIViewController::MyUIViewController() = default;

MyUIViewController::MyUIViewController(const kit::Coder& coder) : kit::UIViewController(coder) {}

MyUIViewController::MyUIViewController(std::string nibName) : kit::UIViewController(std::move(nibName)) {}

void MyUIViewController::postInit() {
    kit::UIViewController::postInit();
    const std::pair<const char*, void (MyUIViewController::*)()> actions[] = {
        {"CheckInternet", &MyUIViewController::CheckInternet},
        {"DismisKeyboard", &MyUIViewController::DismisKeyboard},
        {"AddMenuButton", &MyUIViewController::AddMenuButton},
        {"AddSearchButton", &MyUIViewController::AddSearchButton},
        {"ShowSearchViewController", &MyUIViewController::ShowSearchViewController},
        {"ShowShoppingCart", &MyUIViewController::ShowShoppingCart},
        {"RightBarClick", &MyUIViewController::RightBarClick},
        {"BindToChangeCartCount", &MyUIViewController::BindToChangeCartCount},
        {"UpdateCartCount", &MyUIViewController::UpdateCartCount},
        {"ReDrawMySelf", &MyUIViewController::ReDrawMySelf},
    };
    for (const auto& [name, method] : actions) {
        // The call through the member pointer stays virtual, so an action reaches a subclass's
        // override, such as its own UpdateCartCount.
        registerAction(name, [this, action = method](const Sender&) { (this->*action)(); });
    }
    // Its parameter does not fit the table; the action passes the default, false.
    registerAction("addShoppingCart:", [this](const Sender&) { addShoppingCart(); });
}

// Turns a type into the bare class name used as the storyboard name: the demangled name loses its
// namespaces, so app::CartScreen gives CartScreen. If demangling fails, the raw type name goes
// through the same cut.
std::string MyUIViewController::classNameOf(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    // The demangler allocates its buffer with malloc and leaves it to the caller, so it is freed
    // once name holds a copy; free accepts the null of a failed call.
    std::free(text);
    // Searching back from the first angle bracket keeps a "::" inside template arguments from
    // being taken as the cut. With no bracket, find gives npos and the search covers the whole
    // name.
    auto cut = name.rfind("::", name.find('<'));
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::shared_ptr<kit::UIViewController> MyUIViewController::storyboardInstance(const std::string& className) {
    return kit::make<kit::UIStoryboard>(className)->instantiateInitialViewController();
}

std::shared_ptr<kit::UIPresentationController> MyUIViewController::presentationController(
    const std::shared_ptr<kit::UIViewController>& presented,
    const std::shared_ptr<kit::UIViewController>& presenting,
    const std::shared_ptr<kit::UIViewController>& source) {
    return presentationControllerFor(presented, presenting);
}

std::shared_ptr<kit::UIPresentationController> MyUIViewController::presentationControllerFor(
    const std::shared_ptr<kit::UIViewController>& presented,
    const std::shared_ptr<kit::UIViewController>& presenting) {
    // A null or a screen of another class fails the cast and gets the full controller, as does a
    // base screen left at its default style.
    auto base = std::dynamic_pointer_cast<MyUIViewController>(presented);
    if (base && base->presentationStyle() == MyPresentationViewControllerStyle::Half) {
        return kit::make<HalfSizePresentationController>(presented, presenting);
    }
    return kit::make<FullSizePresentationController>(presented, presenting);
}

kit::CGFloat MyUIViewController::getNavigationbarHeight() {
    return BaseScreenParts::navigationBarHeight();
}

void MyUIViewController::CheckInternet() {
    BaseScreenParts::addOfflineBarIfOffline(*this, kOfflineTitle);
}

void MyUIViewController::DismisKeyboard() {
    view()->endEditing(true);
}

void MyUIViewController::AddMenuButton() {
    BaseScreenParts::putBarButton(*this, "icon-menu", "RightBarClick", BaseScreenParts::BarSide::right);
    BaseScreenParts::growMenuButton(*this);
}

void MyUIViewController::AddSearchButton() {
    BaseScreenParts::putBarButton(*this, "ic_search", "ShowSearchViewController",
                                  BaseScreenParts::BarSide::left);
}

void MyUIViewController::ShowSearchViewController() {
    BaseScreenParts::presentSearchPopup(*this);
}

void MyUIViewController::ShowShoppingCart() {
    BaseScreenParts::pushCart(*this);
}

void MyUIViewController::RightBarClick() {
    BaseScreenParts::toggleMenu(*this);
}

void MyUIViewController::addShoppingCart(bool toRight) {
    ShopingCartToRight = toRight;
}

void MyUIViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    AddMenuButton();
}

void MyUIViewController::viewWillAppear(bool animated) {
    BaseScreenParts::applyBarLook(*this);
    kit::UIViewController::viewWillAppear(animated);
    // The opening hours are applied only when no pinned message was shown, so a pinned message
    // leaves is_shop_open as it was. The connection check is skipped only for a closed shop on a
    // screen without a navigation controller.
    if (!showPinnedMessage() && !applyOpeningHours()) return;
    CheckInternet();
}

void MyUIViewController::didReceiveMemoryWarning() {
    kit::UIViewController::didReceiveMemoryWarning();
}

bool MyUIViewController::showPinnedMessage() {
    auto label = PinnedMessage.lock();
    const auto& pinned = GlobalVariables::shared().ShopSetting.pinnedMessage;
    if (!label || pinned.message.empty() || !navigationController()) return false;
    label->setHidden(false);
    label->setTextColor(kit::HexColor::color(pinned.color));
    label->setBackgroundColor(kit::HexColor::color(pinned.backgroundcolor));
    label->setText(pinned.message);
    return true;
}

bool MyUIViewController::applyOpeningHours() {
    const kit::Date now = kit::Date::now();
    const kit::Calendar calendar = kit::Calendar::current();
    auto& settings = GlobalVariables::shared().ShopSetting;
    const bool closed = scheduleClosesShop(settings.scheduleTime, dayOfWeek(now),
                                           calendar.component(kit::Calendar::Component::hour, now),
                                           calendar.component(kit::Calendar::Component::minute, now));
    auto label = PinnedMessage.lock();
    if (closed) {
        // Leaves before is_shop_open is written, so the flag keeps its earlier value.
        if (!navigationController()) return false;
        if (label) {
            label->setTextColor(UIColorExt::color(UIColorExt::my::white));
            label->setBackgroundColor(UIColorExt::color(UIColorExt::my::danger));
            label->setText(settings.closedMessage);
        }
        settings.is_shop_open = false;
        return true;
    }
    settings.is_shop_open = true;
    if (label) {
        label->setHidden(true);
        // PinnedMessage is weak, so if the view tree was the strip's only owner, the strip is
        // destroyed on return and later appearances find none for either message.
        label->removeFromSuperview();
    }
    return true;
}

bool MyUIViewController::scheduleClosesShop(const std::vector<ShopSchedule>& schedule, int day, int hour,
                                            int minute) {
    auto today = std::find_if(schedule.begin(), schedule.end(),
                              [day](const ShopSchedule& entry) { return entry.day == day; });
    // A day without an entry counts as open.
    if (today == schedule.end()) return false;
    char text[32];
    // Hour and minute become one decimal number: 9:05 is 9.05, where an unpadded minute would give
    // 9.5 and pass for 9:50. The range bounds must use the same form: 13.0 to 14.3 holds 14:15 as
    // 14.15, but not 14:45 as 14.45.
    std::snprintf(text, sizeof text, "%d.%02d", hour, minute);
    const double now = StringExt::toDouble(text);
    return std::any_of(today->hours.begin(), today->hours.end(), [now](const ShopScheduleTime& range) {
        return range.start_float <= now && now <= range.end_float;
    });
}

}  // namespace app
