#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// Reaches from the models into screens that the shell builds later: the shell fills these at start, tests
// install spies. A member left empty means there is nothing to show it on, and the call does nothing.
struct ShellHooks {
    enum class BannerKind { success, warning, error };

    // The cart tab's badge: a text to show, or none to clear it.
    std::function<void(const std::optional<std::string>& badge)> setCartBadge;
    // Selects the cart tab.
    std::function<void()> goToCartTab;
    // A status-bar banner shown for `seconds`.
    std::function<void(BannerKind kind, const std::string& text, double seconds)> showBanner;

    // The one set of hooks; emptied by kit::testing::resetPlatform().
    static ShellHooks& shared();
};

}  // namespace app
