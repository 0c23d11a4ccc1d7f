/*
 * Turns a text style into a point size, then looks up the one face by name, as the plain, bold and
 * light requests do. The lookup's result is passed on as it is, so an empty one reaches the
 * caller.
 */
#include "ui/SystemFontOverride.h"

#include <memory>

namespace app {

std::optional<kit::UIFont> SystemFontOverride::systemFont(kit::CGFloat size) {
    return kit::UIFont::named(kFace, size);
}

std::optional<kit::UIFont> SystemFontOverride::boldSystemFont(kit::CGFloat size) {
    return kit::UIFont::named(kFace, size);
}

std::optional<kit::UIFont> SystemFontOverride::lightSystemFont(kit::CGFloat size) {
    return kit::UIFont::named(kFace, size);
}

std::optional<kit::UIFont> SystemFontOverride::preferredFont(std::string_view textStyle) {
    namespace style = kit::UIFontTextStyle;
    if (textStyle == style::body) return systemFont(17);
    // The headline takes the bold route, so it would follow a change made to boldSystemFont; for
    // now it equals body.
    if (textStyle == style::headline) return boldSystemFont(17);
    if (textStyle == style::subheadline) return systemFont(15);
    if (textStyle == style::footnote) return systemFont(13);
    if (textStyle == style::caption1) return systemFont(12);
    if (textStyle == style::caption2) return systemFont(11);
    // A style not listed above gets the body size of 17.
    return systemFont(17);
}

void SystemFontOverride::install() {
    kit::UIFont::setProvider(std::make_shared<SystemFontOverride>());
}

}  // namespace app
