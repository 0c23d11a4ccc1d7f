#pragma once

#include <optional>
#include <string>

#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

namespace kit {

// Values of the underline and strike-through attributes.
struct NSUnderlineStyle {
    static constexpr int none = 0;
    static constexpr int single = 1;
    static constexpr int thick = 2;
    static constexpr int double_ = 9;
};

// The keys of TextAttributes, for taking one attribute off a range.
enum class NSAttributedStringKey {
    font,
    foregroundColor,
    backgroundColor,
    strikethroughStyle,
    strikethroughColor,
    underlineStyle,
    underlineColor,
    baselineOffset,
    kern,
    obliqueness,
    paragraphStyle,
    link,
};

// The attributes of a run of text (what the platform keeps in a dictionary keyed by attribute name). An
// absent member is not set; merging lays the set members of one over another.
struct TextAttributes {
    std::optional<UIFont> font{};
    std::optional<UIColor> foregroundColor{};
    std::optional<UIColor> backgroundColor{};
    std::optional<int> strikethroughStyle{};
    std::optional<UIColor> strikethroughColor{};
    std::optional<int> underlineStyle{};
    std::optional<UIColor> underlineColor{};
    std::optional<CGFloat> baselineOffset{};
    std::optional<CGFloat> kern{};
    // Slant of the glyphs; italic text from HTML carries one.
    std::optional<CGFloat> obliqueness{};
    std::optional<NSParagraphStyle> paragraphStyle{};
    std::optional<std::string> link{};

    // This set, with every member that `over` sets replaced by its value.
    TextAttributes merged(const TextAttributes& over) const;
    void remove(NSAttributedStringKey key);
    bool empty() const { return *this == TextAttributes{}; }

    bool operator==(const TextAttributes&) const = default;
};

}  // namespace kit
