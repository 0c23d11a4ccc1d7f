#pragma once

#include <memory>
#include <string>

namespace kit {
class UINavigationController;
}

namespace app {

// Banners that tell the shopper how an action went, and the network test. Callers pass texts that went
// through the localisation table already. Status-bar banners last `duration` seconds; a banner under a
// navigation bar keeps the messenger's own timing.
class GlobalFunctions {
  public:
    GlobalFunctions() = delete;

    // Status bar, the palette's price green with its off-white text, medium font.
    static void showSuccessWhistle(const std::string& title, double duration = 8);
    // Under the navigation controller's bar when there is one, else in the status bar.
    static void showSuccess(const std::string& title,
                            const std::shared_ptr<kit::UINavigationController>& navigationController,
                            double duration = 3);
    // The palette's danger red with pure white text; in the status bar at 11 points of the system face.
    static void showError(const std::string& title,
                          const std::shared_ptr<kit::UINavigationController>& navigationController,
                          double duration = 4);
    // Always the status bar, the palette's red with pure white text, medium font.
    static void showWarningWhistle(const std::string& title, double duration = 8);

    // True when the machine has a network path that needs no connection set up first; false when the
    // flags cannot be read.
    static bool isConnectedToNetwork();

    // Gives the cart's banner hook these banners: success and warning whistles, errors in the status bar.
    static void installCartBanners();
};

}  // namespace app
