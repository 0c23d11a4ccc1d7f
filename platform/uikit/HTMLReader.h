#pragma once

#include <optional>
#include <string_view>

#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"

namespace kit {

struct HTMLReadingOptions {
    // Given to every run of the result.
    std::optional<NSParagraphStyle> paragraphStyle{};
    CGFloat fontSize = 12;
};

// Turns shop HTML into attributed text for labels and text views. It keeps the text and a few tags (b and
// strong in the bold face, i and em slanted, br, p, div and li as line breaks, a as a link attribute),
// drops every other tag and the contents of head, style, script and title, decodes entities, and
// collapses white space as a browser does. It loads nothing and runs nothing; any input gives a result.
class HTMLReader {
  public:
    static NSAttributedString read(std::string_view html, const HTMLReadingOptions& options = {});
};

}  // namespace kit
