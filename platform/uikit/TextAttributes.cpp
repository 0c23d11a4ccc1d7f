/*
 * Combines and clears sets of text attributes, where an empty optional means the attribute is not
 * set. Both methods name each member by hand, so a new attribute has to be added to merged() as
 * well as to remove().
 */
#include "uikit/TextAttributes.h"

namespace kit {

namespace {

// Replaces the value as a whole: a paragraph style laid over another keeps none of the old one's
// fields, even those left at their defaults.
template <class T>
void layOver(std::optional<T>& base, const std::optional<T>& over) {
    if (over) base = over;
}

}  // namespace

// Works on a copy, so neither input changes. A base with a font and kern 1, under a set holding
// only kern 2, gives the same font with kern 2. An unset member in `over` cannot clear anything;
// that takes remove().
TextAttributes TextAttributes::merged(const TextAttributes& over) const {
    TextAttributes out = *this;
    layOver(out.font, over.font);
    layOver(out.foregroundColor, over.foregroundColor);
    layOver(out.backgroundColor, over.backgroundColor);
    layOver(out.strikethroughStyle, over.strikethroughStyle);
    layOver(out.strikethroughColor, over.strikethroughColor);
    layOver(out.underlineStyle, over.underlineStyle);
    layOver(out.underlineColor, over.underlineColor);
    layOver(out.baselineOffset, over.baselineOffset);
    layOver(out.kern, over.kern);
    layOver(out.obliqueness, over.obliqueness);
    layOver(out.paragraphStyle, over.paragraphStyle);
    layOver(out.link, over.link);
    return out;
}

// Clearing an attribute that is not set changes nothing. The switch has no default, which lets
// compilers warn when a new key is not handled.
void TextAttributes::remove(NSAttributedStringKey key) {
    switch (key) {
        case NSAttributedStringKey::font:
            font.reset();
            break;
        case NSAttributedStringKey::foregroundColor:
            foregroundColor.reset();
            break;
        case NSAttributedStringKey::backgroundColor:
            backgroundColor.reset();
            break;
        case NSAttributedStringKey::strikethroughStyle:
            strikethroughStyle.reset();
            break;
        case NSAttributedStringKey::strikethroughColor:
            strikethroughColor.reset();
            break;
        case NSAttributedStringKey::underlineStyle:
            underlineStyle.reset();
            break;
        case NSAttributedStringKey::underlineColor:
            underlineColor.reset();
            break;
        case NSAttributedStringKey::baselineOffset:
            baselineOffset.reset();
            break;
        case NSAttributedStringKey::kern:
            kern.reset();
            break;
        case NSAttributedStringKey::obliqueness:
            obliqueness.reset();
            break;
        case NSAttributedStringKey::paragraphStyle:
            paragraphStyle.reset();
            break;
        case NSAttributedStringKey::link:
            link.reset();
            break;
    }
}

}  // namespace kit
