/*
 * Maps glyph indexes to private-use characters encoded as UTF-8, and wraps one such character in
 * an image descriptor without drawing anything.
 */
#include "services/IconFont.h"

namespace kit {

namespace {

constexpr char32_t kFirstGlyph = 0xE000;

std::string utf8(char32_t code) {
    std::string out;
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Every listed glyph takes this three-byte branch: index 13 is U+E00D, which becomes EE 80
        // 8D.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

UIFont IconFont::font(CGFloat size) {
    // The lookup below is dereferenced unchecked, so the face must be registered first.
    if (!UIFont::hasFace(faceName)) UIFont::registerFace(std::string(faceName));
    return *UIFont::named(faceName, size);
}

std::string IconFont::glyphText(int index) {
    if (index < 0 || index >= glyphCount) return {};
    return utf8(kFirstGlyph + static_cast<char32_t>(index));
}

std::shared_ptr<UIImage> IconFont::image(int glyph, const CGSize& size, const UIColor& color,
                                         const UIColor& background) {
    std::string text = glyphText(glyph);
    if (text.empty()) return nullptr;
    // Glyph 52 is named "icon-52" on the clear background, and gets "-on-" plus the colour's hex
    // text on another.
    std::string name = "icon-" + std::to_string(glyph);
    if (!(background == defaultBackground())) name += "-on-" + background.hexText();
    return std::make_shared<UIImage>(UIImageDescriptor{name, {}, text, color, size});
}

}  // namespace kit
