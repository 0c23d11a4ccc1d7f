#pragma once

#include <optional>
#include <string_view>

#include "uikit/UIColor.h"

namespace kit {

// Colours written as hex text: "#RRGGBB", or "#RRGGBBAA" with alpha last, in either case; the "#" may be
// left out and white space around the text is ignored. Anything else gives the fallback.
class HexColor {
  public:
    // An RGB colour, so that lightening and darkening work on it too.
    static constexpr UIColor defaultColor{0.5, 0.5, 0.5, 1};

    static UIColor color(std::string_view text, const UIColor& fallback = defaultColor);
    // None when the text does not read.
    static std::optional<UIColor> parse(std::string_view text);
};

}  // namespace kit
