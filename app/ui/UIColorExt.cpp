/*
 * Resolves colour roles through one table that gives each role its text form and the source of its
 * hex text. A colour is made by looking up the row, taking text from the shop settings or the row,
 * appending the alpha digits and parsing the result. The two text roles are then shaded from the
 * app colour with the same helpers that callers can use.
 */
#include "ui/UIColorExt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/GlobalVariables.h"
#include "uikit/HexColor.h"

namespace app {

namespace {

using UIColorExt::my;

// Where a role's colour text comes from.
enum class Source { appColor, secondColor, fixed, alphaOnly, transparent };

struct Role {
    my role;
    std::string_view raw;
    Source source;
    std::string_view hex;  // for fixed roles
};

// Rows must stay in the order of the enum, one for each value, because entry() uses the role as an
// unchecked index. A row out of place would give its neighbours the wrong colour and text.
constexpr std::array<Role, 24> kRoles = {{
    {my::navigtionbar, "1", Source::appColor, ""},
    {my::secondColor, "100", Source::secondColor, ""},
    {my::primary, "2", Source::alphaOnly, ""},
    {my::navigtionbarTitle, "3", Source::fixed, "#FFFFFF"},
    {my::accent, "4", Source::appColor, ""},
    {my::priceColor, "5", Source::fixed, "#377e49"},
    {my::white, "0", Source::fixed, "#ecf0f1"},
    {my::whitedark, "14", Source::fixed, "#DADFE1"},
    {my::red, "6", Source::fixed, "#e74c3c"},
    {my::green, "7", Source::fixed, "#4CAF50"},
    {my::yellowgreen, "15", Source::fixed, "#87D37C"},
    {my::yellow, "1335", Source::fixed, "#F7CA18"},
    {my::blue, "9", Source::fixed, "#2980b9"},
    {my::reddark, "11", Source::fixed, "#D91E18"},
    {my::greendark, "12", Source::fixed, "#4CAF50"},
    {my::bluedark, "13", Source::fixed, "#446CB3"},
    {my::specialOffer, "16", Source::fixed, "#AA0C48"},
    {my::black, "10", Source::fixed, "#333333"},
    {my::blacklight, "23", Source::fixed, "#555555"},
    {my::danger, "22", Source::fixed, "#e74c3c"},
    {my::gray, "19", Source::fixed, "#6C7A89"},
    {my::darkText, "17", Source::appColor, ""},
    {my::lightText, "18", Source::appColor, ""},
    {my::transparent, "8", Source::transparent, ""},
}};

constexpr double kTextShade = 30;

const Role& entry(my role) {
    return kRoles[static_cast<std::size_t>(role)];
}

std::string colourText(const Role& role, std::string_view alpha) {
    // A local copy, so that appending the alpha leaves the shop's setting unchanged. For example,
    // red with "77" gives "#e74c3c77".
    std::string text;
    switch (role.source) {
        case Source::appColor:
            text = GlobalVariables::shared().ShopSetting.APPColor;
            break;
        case Source::secondColor:
            text = GlobalVariables::shared().ShopSetting.APPSecondColor;
            break;
        case Source::fixed:
            text = role.hex;
            break;
        case Source::alphaOnly:
        case Source::transparent:
            break;
    }
    return text.append(alpha);
}

}  // namespace

namespace UIColorExt {

kit::UIColor color(my role, std::string_view alpha) {
    const Role& found = entry(role);
    if (found.source == Source::transparent) return kit::UIColor::white().withAlphaComponent(0.1);
    const kit::UIColor made = kit::HexColor::color(colourText(found, alpha));
    // The hex helper always gives RGB colours, so both shades exist.
    if (role == my::darkText) return darkerBy(made, kTextShade).value_or(made);
    // A shade of 30 moves each component by 0.3: an app colour component of 0.5 becomes 0.8 here
    // and 0.2 for darkText.
    if (role == my::lightText) return lighterBy(made, kTextShade).value_or(made);
    return made;
}

std::optional<kit::UIColor> adjustBy(const kit::UIColor& color, double percentage) {
    kit::CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    if (!color.getRed(&red, &green, &blue, &alpha)) return std::nullopt;
    const double step = percentage / 100;
    return kit::UIColor(std::min(red + step, 1.0), std::min(green + step, 1.0), std::min(blue + step, 1.0),
                        alpha);
}

// The sign of the percentage is dropped here and in darkerBy, so -20 still lightens by 0.2.
std::optional<kit::UIColor> lighterBy(const kit::UIColor& color, double percentage) {
    return adjustBy(color, std::abs(percentage));
}

std::optional<kit::UIColor> darkerBy(const kit::UIColor& color, double percentage) {
    return adjustBy(color, -std::abs(percentage));
}

bool isLight(const kit::UIColor& color) {
    const kit::CGColor cg = color.cgColor();
    if (cg.components.empty()) return false;
    double brightness = cg.components[0];
    if (cg.space == kit::CGColor::Space::rgb && cg.components.size() >= 3) {
        // The weights add up to 1000, so components from 0 to 1 give a brightness from 0 to 1. The
        // palette's yellow, #F7CA18, comes to about 0.77 and is light; its green, #4CAF50, comes
        // to about 0.53 and is not.
        brightness = (cg.components[0] * 299 + cg.components[1] * 587 + cg.components[2] * 114) / 1000;
    }
    return brightness > 0.7;
}

}  // namespace UIColorExt

std::string_view rawValue(UIColorExt::my role) {
    return entry(role).raw;
}

template <>
std::optional<UIColorExt::my> fromRawValue<UIColorExt::my>(std::string_view text) {
    // The texts do not follow the enum order, so the table is searched for an exact match: "8"
    // gives transparent, "08" gives none.
    for (const Role& role : kRoles) {
        if (role.raw == text) return role.role;
    }
    return std::nullopt;
}

}  // namespace app
