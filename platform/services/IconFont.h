#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

namespace kit {

// Entries of the icon font's glyph list that the app names; any index of the list can be asked for.
enum class IconGlyph : int {
    close = 13,
    check = 52,
    user = 77,
    phone = 81,
    calendar = 106,
    success = 138,
    failure = 139,
    add = 174,
    download = 207,
    link = 207,
    delivery = 300,
    language = 391,
    lotteryActive = 400,
    lotteryFinished = 401,
    play = 504,
    author = 721,
};

// The icon font: a face of numbered glyphs (the glyph of index i is the private-use character U+E000 + i),
// and images of one glyph at a size and colour. Images are descriptors: the glyph text, the colour and the
// size; a background other than the font's own (clear) shows in the descriptor's name.
class IconFont {
  public:
    static constexpr std::string_view faceName = "TulvenIcons";
    static constexpr int glyphCount = 1000;

    // Registers the face on first use.
    static UIFont font(CGFloat size);
    // Empty for an index outside the list.
    static std::string glyphText(int index);
    static std::string glyphText(IconGlyph glyph) { return glyphText(static_cast<int>(glyph)); }

    static UIColor defaultBackground() { return UIColor::clear(); }
    // None for an index outside the list.
    static std::shared_ptr<UIImage> image(int glyph, const CGSize& size, const UIColor& color,
                                          const UIColor& background = defaultBackground());
    static std::shared_ptr<UIImage> image(IconGlyph glyph, const CGSize& size, const UIColor& color,
                                          const UIColor& background = defaultBackground()) {
        return image(static_cast<int>(glyph), size, color, background);
    }
};

}  // namespace kit
