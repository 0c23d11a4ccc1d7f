#include "ui/UIFontExt.h"

#include <string_view>

namespace app::UIFontExt {

namespace {

constexpr std::string_view kBoldFace = "IRANSans-bold";
constexpr std::string_view kEnglishFace = "Coolvetica";

// The set always answers: a bundle without the face shows the platform's default face instead.
kit::UIFont face(std::string_view name, kit::CGFloat size) {
    if (auto font = kit::UIFont::named(name, size)) return *font;
    return kit::UIFont::defaultFont(size);
}

}  // namespace

kit::UIFont smallFont() {
    return face(kBoldFace, 11);
}
kit::UIFont mediumFont() {
    return face(kBoldFace, 13);
}
kit::UIFont largeFont() {
    return face(kBoldFace, 15);
}
kit::UIFont customSize(kit::CGFloat size) {
    return face(kBoldFace, size);
}
kit::UIFont ApplicationEnglishFont(kit::CGFloat size) {
    return face(kEnglishFace, size);
}

}  // namespace app::UIFontExt
