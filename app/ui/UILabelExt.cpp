/*
 * Reads and replaces a label's current font, and builds struck-through text. Nothing is remembered
 * between calls, so each substitution tests the face left by the one before. On a "Medium" label,
 * writing the regular name first and the bold one second keeps the bold face; in the reverse order
 * the regular name can replace it.
 */
#include "ui/UILabelExt.h"

#include "ui/UIColorExt.h"
#include "uikit/NSAttributedString.h"

namespace app::UILabelExt {

namespace {

constexpr std::string_view kMedium = "Medium";
constexpr std::string_view kHeavy = "Heavy";
constexpr std::string_view kTitleFace = "Far.Alphabet";

bool faceContains(const kit::UILabel& label, std::string_view word) {
    return label.font().fontName().find(word) != std::string::npos;
}

void substitute(kit::UILabel& label, std::string_view name) {
    // The size is read from the old font before it is replaced.
    label.setFont(kit::UIFont::named(name, label.font().pointSize()));
}

}  // namespace

std::string substituteMyFontName(const kit::UILabel& label) {
    return label.font().fontName();
}
std::string substituteFontNameBold(const kit::UILabel& label) {
    return label.font().fontName();
}
std::string substituteFontNameTitle(const kit::UILabel& label) {
    return label.font().fontName();
}

void setSubstituteMyFontName(kit::UILabel& label, std::string_view name) {
    if (!faceContains(label, kMedium)) substitute(label, name);
}

void setSubstituteFontNameBold(kit::UILabel& label, std::string_view name) {
    if (faceContains(label, kMedium)) substitute(label, name);
}

void setSubstituteFontNameTitle(kit::UILabel& label, std::string_view name) {
    if (faceContains(label, kHeavy)) substitute(label, name);
}

bool isTitle(const kit::UILabel& label) {
    return label.font().fontName() == kTitleFace;
}

void setIsTitle(kit::UILabel& label, bool title) {
    // Writing true to a label without a "Heavy" face changes nothing, so isTitle can still read
    // false afterwards.
    if (title && faceContains(label, kHeavy)) substitute(label, kTitleFace);
}

void lineThroughStyle(kit::UILabel& label, const std::string& text) {
    kit::NSMutableAttributedString struck(text);
    // The length comes from the attributed string because text.size() counts bytes, and a Persian
    // letter takes two in UTF-8.
    const kit::NSRange whole{0, struck.length()};
    struck.addAttributes({.baselineOffset = 0}, whole);
    struck.addAttributes({.strikethroughStyle = kit::NSUnderlineStyle::single}, whole);
    // Alpha "33" is 51 of 255, or 0.2. Each call adds a different attribute, so the earlier ones
    // stay.
    struck.addAttributes({.strikethroughColor = UIColorExt::color(UIColorExt::my::black, "33")}, whole);
    label.setAttributedText(struck);
}

void setText(const std::weak_ptr<kit::UILabel>& outlet, const std::string& text) {
    if (auto label = outlet.lock()) label->setText(text);
}

}  // namespace app::UILabelExt
