#pragma once

#include <string>
#include <string_view>

namespace kit {

class UIBarButtonItem;
class UIView;

// The name a person types for a control (`tap NAME`) and reads in the dump: its title, else its
// accessibility label, else its outlet, else the image it shows, else its action. Titles drawn in an icon
// font (private-use glyphs) or made of signs ("✕") are no name: nobody can type them. A text field has no
// title; after its label and outlet come those of the search bar it belongs to, then its placeholder.
namespace ControlName {

// Whether the text holds something a keyboard types: a letter or digit of any script, or a visible
// character of plain ASCII.
bool isTypeable(std::string_view text);

std::string of(const UIView& view);
// A bar button item, shown by `view` (its custom view or the button the bar made for it).
std::string ofBarItem(const UIBarButtonItem& item, const UIView* view);

// Whether the name says the control closes its screen or sheet ("Cancel", "بستن", "btn_close", …).
bool closes(const std::string& name);

}  // namespace ControlName

}  // namespace kit
