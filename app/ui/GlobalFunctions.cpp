/*
 * Shows result banners through the shared messenger and tests the network. The public functions
 * choose colours and font, then hand over to one of two local helpers, for the status bar or for a
 * navigation bar. installCartBanners puts the same banners behind a shell hook, so code that knows
 * only the hook can show them.
 */
#include "ui/GlobalFunctions.h"

#include <cstdint>

#include "core/ShellHooks.h"
#include "services/BannerMessenger.h"
#include "services/Reachability.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"

namespace app {

namespace {

using UIColorExt::my;

constexpr kit::CGFloat kErrorFontSize = 11;
constexpr const char* kZeroAddress = "0.0.0.0";

void statusBar(const std::string& title, my background, const kit::UIColor& text,
               std::optional<kit::UIFont> font, double duration) {
    kit::BannerMessenger::shared().showStatusBarBanner(title, UIColorExt::color(background), text,
                                                       std::move(font), duration);
}

// Takes the text colour before the background, the reverse of statusBar, and has no duration to
// pass on.
void navigationBar(const std::string& title, const kit::UIColor& text, my background,
                   const std::shared_ptr<kit::UINavigationController>& navigationController) {
    kit::BannerMessenger::shared().showNavigationBarBanner(title, text, UIColorExt::color(background), {},
                                                           navigationController);
}

}  // namespace

void GlobalFunctions::showSuccessWhistle(const std::string& title, double duration) {
    statusBar(title, my::priceColor, UIColorExt::color(my::white), UIFontExt::mediumFont(), duration);
}

void GlobalFunctions::showSuccess(const std::string& title,
                                  const std::shared_ptr<kit::UINavigationController>& navigationController,
                                  double duration) {
    // A navigation controller decides the place, and on this path the duration is ignored.
    if (navigationController) {
        navigationBar(title, UIColorExt::color(my::white), my::priceColor, navigationController);
        return;
    }
    statusBar(title, my::priceColor, UIColorExt::color(my::white), UIFontExt::mediumFont(), duration);
}

void GlobalFunctions::showError(const std::string& title,
                                const std::shared_ptr<kit::UINavigationController>& navigationController,
                                double duration) {
    // Same choice as in showSuccess: the duration and the 11-point font count only when there is
    // no navigation controller.
    if (navigationController) {
        navigationBar(title, kit::UIColor::white(), my::danger, navigationController);
        return;
    }
    statusBar(title, my::danger, kit::UIColor::white(), kit::UIFont::boldSystemFont(kErrorFontSize),
              duration);
}

void GlobalFunctions::showWarningWhistle(const std::string& title, double duration) {
    statusBar(title, my::red, kit::UIColor::white(), UIFontExt::mediumFont(), duration);
}

bool GlobalFunctions::isConnectedToNetwork() {
    // The zero address names no particular host, so the flags describe the network in general and
    // do not tell whether a given server answers.
    const std::optional<std::uint32_t> flags = kit::Reachability::flags(kZeroAddress);
    if (!flags) return false;
    const bool reachable = (*flags & kit::ReachabilityFlags::reachable) != 0;
    const bool connectionRequired = (*flags & kit::ReachabilityFlags::connectionRequired) != 0;
    // Both tests are needed: a path can be flagged reachable while a connection must still be set
    // up, and that counts as offline here.
    return reachable && !connectionRequired;
}

void GlobalFunctions::installCartBanners() {
    // Assigning the hook replaces an earlier handler, so a repeated call does not show banners
    // twice. The lambda captures nothing and depends on no object's lifetime.
    ShellHooks::shared().showBanner = [](ShellHooks::BannerKind kind, const std::string& text,
                                         double seconds) {
        switch (kind) {
            case ShellHooks::BannerKind::success:
                showSuccessWhistle(text, seconds);
                break;
            case ShellHooks::BannerKind::warning:
                showWarningWhistle(text, seconds);
                break;
            case ShellHooks::BannerKind::error:
                // The null navigation controller sends the error to the status bar, where the
                // seconds given are honoured.
                showError(text, nullptr, seconds);
                break;
        }
    };
}

}  // namespace app
