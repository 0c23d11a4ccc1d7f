#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class SideDrawerController;
class UITabBarController;
enum class DrawerSide;
}  // namespace kit

namespace app {

class RightMenuViewController;

// Reaches from the models and the base screens into what the shell builds later: the shell fills these at
// start, tests install spies. A member left empty means there is nothing to show it on, and the call does
// nothing (or finds nothing).
struct ShellHooks {
    enum class BannerKind { success, warning, error };

    // The cart tab's badge: a text to show, or none to clear it.
    std::function<void(const std::optional<std::string>& badge)> setCartBadge;
    // Selects the cart tab.
    std::function<void()> goToCartTab;
    // Slides the tab bar to a tab, when it is the main tab bar.
    std::function<void(kit::UITabBarController& tabs, int index)> animateToTab;
    // Moves to the profile tab; false, and nothing moves, when the tab bar is not the main one.
    std::function<bool(kit::UITabBarController& tabs)> goToProfileTab;
    // A status-bar banner shown for `seconds`.
    std::function<void(BannerKind kind, const std::string& text, double seconds)> showBanner;

    // The side drawer at the window's root.
    std::function<std::shared_ptr<kit::SideDrawerController>()> sideDrawer;
    // The side-menu screen on that side of the drawer.
    std::function<std::shared_ptr<RightMenuViewController>(kit::DrawerSide side)> sideMenu;
    // The side menu redraws its rows (the wallet credit arrived).
    std::function<void()> reloadSideMenu;
    // Installs a fresh normal root (tab bar and side menu) in the window.
    std::function<void()> setupMenu;
    // The side menu's home entry: the home tab at the drawer's centre.
    std::function<void()> showHome;
    // The application delegate's window takes the navigation bar's colour as its tint (a signed-up shopper).
    std::function<void()> loginSuccessful;
    // The orientations every window allows from now on.
    std::function<void(std::uint32_t mask)> lockOrientation;

    // The one set of hooks; emptied by kit::testing::resetPlatform().
    static ShellHooks& shared();
};

}  // namespace app
