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

// A text copied from a terminal that shows `text`'s forms, read back into logical order with its base
// letters; a text without right-to-left letters, or with Arabic-script letters not in their joined forms
// (typed, not copied), comes back unchanged. Display order does not always tell
// the logical one; this is the likeliest, one whose display form is the copied text where there is one.
std::string logical(std::string_view shown);

// Whether a text a person typed or copied from the terminal is `stored`: the same, the same after
// presentation forms are read as their base letters and invisible joiners and marks left out, or so the
// display form of `stored`.
bool sameText(std::string_view stored, std::string_view typed);

// Whether `stored` holds the typed or copied text, compared as `sameText` compares.
bool holdsText(std::string_view stored, std::string_view typed);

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
// "screen: " line; lines before the first are not aligned. A line with right-to-left text that is wider
// than the window is broken in logical order at spaces first, then each row is put in display order, so
// a sentence starts on the first row; its rows keep the line's indent.
std::string screen(std::string_view dump, int width, Interface interface = Interface::rightToLeft);

}  // namespace kit::VisualText
