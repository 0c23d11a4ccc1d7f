#pragma once

#include <string>
#include <string_view>

// The dump as a terminal without its own bidi support shows it. The dump keeps every text in logical order
// (the order it was typed), which such terminals print left to right, reversed and with unjoined letters.
namespace kit::VisualText {

// The text in display order: right-to-left runs reordered by the Unicode bidi algorithm (the first strong
// letter sets the paragraph's direction) and Arabic-script letters in their joined presentation forms. A
// text without right-to-left letters comes back unchanged.
std::string text(std::string_view logical);

// Whether the text holds a right-to-left letter.
bool hasRightToLeft(std::string_view text);

// Terminal columns the text takes: joining and combining marks take none, wide characters two.
int columns(std::string_view text);

// The direction of the app's interface language, which sets the side its screens are aligned to.
enum class Interface { rightToLeft, leftToRight };

// Whether the language ("fa-IR", "en", …) is written right to left.
Interface interfaceOf(std::string_view language);

// Every line of dump text with its quoted texts and its title in display order, so the structure (kinds,
// control numbers) stays left of each text. On a right-to-left interface a screen that shows right-to-left
// text is right-aligned to `width` columns, each level of nesting a step in from the right; a width of 0
// aligns nothing, and a left-to-right interface is left-aligned whatever its texts. Screens start at their
// "screen: " line; lines before the first are not aligned.
std::string screen(std::string_view dump, int width, Interface interface = Interface::rightToLeft);

}  // namespace kit::VisualText
