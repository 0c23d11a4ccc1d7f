#pragma once

#include <optional>
#include <string_view>

#include "core/RawValue.h"
#include "uikit/UIColor.h"

// The app's colours by role, and the small colour toolkit the roles are built with.
namespace app::UIColorExt {

// Colour roles. The theme roles follow the shop's settings at every call; the others are fixed.
enum class my {
    navigtionbar,
    secondColor,
    primary,
    navigtionbarTitle,
    accent,
    priceColor,
    white,
    whitedark,
    red,
    green,
    yellowgreen,
    yellow,
    blue,
    reddark,
    greendark,
    bluedark,
    specialOffer,
    black,
    blacklight,
    danger,
    gray,
    darkText,
    lightText,
    transparent,
};

// The role's colour with two hex digits of alpha appended to its "#RRGGBB" text ("77" dims overlays).
// `transparent` is white at 0.1 whatever the alpha.
kit::UIColor color(my role, std::string_view alpha = "FF");

// Each RGB component moved by percentage / 100 and capped at 1.0 only, so darkening may go below zero;
// none for a colour without RGB components.
std::optional<kit::UIColor> adjustBy(const kit::UIColor& color, double percentage);
std::optional<kit::UIColor> lighterBy(const kit::UIColor& color, double percentage);
std::optional<kit::UIColor> darkerBy(const kit::UIColor& color, double percentage);
// Perceived brightness (299 r + 587 g + 114 b) / 1000 strictly above 0.7. A grey colour counts its grey
// level as its brightness.
bool isLight(const kit::UIColor& color);

}  // namespace app::UIColorExt

namespace app {

// The role's fixed text ("0" is `white`, "1335" is `yellow`).
std::string_view rawValue(UIColorExt::my role);

template <>
std::optional<UIColorExt::my> fromRawValue<UIColorExt::my>(std::string_view text);

}  // namespace app
