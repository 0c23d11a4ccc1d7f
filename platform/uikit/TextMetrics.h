#pragma once

#include <functional>
#include <string_view>

#include "uikit/Geometry.h"
#include "uikit/UIFont.h"

namespace kit {

// How much room a text takes. There are no glyph metrics here: every grapheme is half the point size wide,
// a line is ceil(1.2 × point size) high, and lines wrap greedily at spaces (a word wider than the line is
// broken between graphemes); "\n" starts a new line. Sizes labels, buttons and web-view estimates alike, so
// tests can compute what they expect. Replaceable for tests that need other numbers.
class TextMetrics {
  public:
    using Measure =
        std::function<CGSize(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines)>;
    static constexpr CGFloat unlimited = 0;

    // maxWidth <= 0 means no limit; maxLines <= 0 means any number of lines. The empty text takes no room.
    static CGSize size(std::string_view text, const UIFont& font, CGFloat maxWidth = unlimited,
                       int maxLines = 0);
    static CGFloat graphemeWidth(const UIFont& font);
    static CGFloat lineHeight(const UIFont& font);

    // The rule above, whatever measure is installed.
    static CGSize standardSize(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines);
    // An empty function puts the standard rule back. Reset for tests.
    static void setMeasure(Measure measure);
};

}  // namespace kit
