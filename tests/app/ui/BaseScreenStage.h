#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ShopSchedule.h"
#include "foundation/RunLoop.h"
#include "foundation/TimeZone.h"
#include "net/JSON.h"
#include "services/Reachability.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/RightMenuViewController.h"
#include "support/ScreenStage.h"
#include "ui/HalfScreenPopup.h"
#include "ui/MyUIViewController.h"
#include "uikit/Object.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

// What the base-screen tests set up: the clock, the schedule, the network, a window with a navigation
// stack, the drawer root behind the application delegate, and stand-ins for the scenes of later screens.
namespace app::testing {

// The manual clock's wall time at that weekday (0 is Sunday) and time of day, in UTC.
inline void setClock(int day, int hour, int minute) {
    kit::TimeZone::setCurrent(kit::TimeZone("UTC"));
    constexpr double kDay = 86400;
    constexpr int kFirstSundayOffset = 4;  // 2025-01-05, the first Sunday after the clock's epoch
    kit::RunLoop::main().setWallTime(kit::RunLoop::kManualEpoch + (kFirstSundayOffset + day) * kDay +
                                     hour * 3600.0 + minute * 60.0);
}

// A range as the shop's options give it, its numbers read from the texts.
inline ShopScheduleTime range(const char* start, const char* end) {
    return ShopScheduleTime(kit::JSON::object({{"start", start}, {"end", end}}));
}

inline ShopSchedule openingDay(int day, std::vector<ShopScheduleTime> hours) {
    ShopSchedule entry;
    entry.day = day;
    entry.hours = std::move(hours);
    return entry;
}

// The reachability flags the network test reads: reachable without a connection to set up, or nothing.
inline void setOnline(bool online) {
    kit::Reachability::setSource([online](const std::string&) -> std::optional<std::uint32_t> {
        return online ? kit::ReachabilityFlags::reachable : 0u;
    });
}

inline void registerImage(const std::string& name, kit::CGSize size) {
    kit::UIImage::registerNamed(
        name, std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name, .size = size}));
}

// The search popup's stand-in: a base screen that always wants the lower half.
class StandInSearchPopup : public MyUIViewController, public HalfScreenPopup {
  public:
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
    void setPresentationStyle(MyPresentationViewControllerStyle) override {}
};

// A side menu that counts the calls it gets.
class StandInMenu : public RightMenuViewController {
  public:
    void ReloadMenuData() override {}
    void showHome() override { ++homes; }
    int homes = 0;
};

using Stage = support::ScreenStage;

// The drawer root as the shell builds it: a tab bar with a navigation stack as its first tab, a menu on
// each side, the container held by the application delegate, reached through the shell's hooks.
struct DrawerRoot {
    std::shared_ptr<kit::SideDrawerController> drawer;
    std::shared_ptr<kit::UITabBarController> tabs;
    std::shared_ptr<StandInMenu> left;
    std::shared_ptr<StandInMenu> right;
    std::shared_ptr<AppDelegate> delegate;

    static DrawerRoot build() {
        DrawerRoot root;
        root.tabs = kit::make<kit::UITabBarController>();
        root.tabs->setViewControllers(
            {kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>())});
        root.left = kit::make<StandInMenu>();
        root.right = kit::make<StandInMenu>();
        root.drawer = kit::make<kit::SideDrawerController>(root.tabs, root.left, root.right);
        root.delegate = std::make_shared<AppDelegate>();
        root.delegate->centerContainer = root.drawer;
        root.delegate->menuViewContorller = root.right;
        AppDelegate::setShared(root.delegate);
        installRootHooks();
        return root;
    }
};

}  // namespace app::testing
