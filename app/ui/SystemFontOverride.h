#pragma once

#include <optional>
#include <string_view>

#include "uikit/UIFont.h"

namespace app {

// Answers every system-font request, plain, bold, light or by text style, with the app's regular Persian
// face at the asked size: there is no bold system face in the app.
class SystemFontOverride : public kit::UIFontProvider {
  public:
    static constexpr std::string_view kFace = "IRANSans";

    std::optional<kit::UIFont> systemFont(kit::CGFloat size) override;
    std::optional<kit::UIFont> boldSystemFont(kit::CGFloat size) override;
    std::optional<kit::UIFont> lightSystemFont(kit::CGFloat size) override;
    std::optional<kit::UIFont> preferredFont(std::string_view textStyle) override;

    // Puts the override in place for the app's code and the platform's controls alike.
    static void install();
};

}  // namespace app
