#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "uikit/UILabel.h"

// What the app adds to labels: face substitution by the words in the current face's name, and struck-through
// text. Each substitution tests the face once, when it is written, case-sensitively; a face the bundle lacks
// leaves the label on its default font.
namespace app::UILabelExt {

// Reading any substitution gives the current face's name.
std::string substituteMyFontName(const kit::UILabel& label);
std::string substituteFontNameBold(const kit::UILabel& label);
std::string substituteFontNameTitle(const kit::UILabel& label);
// The named face, at the current size, unless the current face's name contains "Medium".
void setSubstituteMyFontName(kit::UILabel& label, std::string_view name);
// The named face when the current face's name contains "Medium".
void setSubstituteFontNameBold(kit::UILabel& label, std::string_view name);
// The named face when the current face's name contains "Heavy".
void setSubstituteFontNameTitle(kit::UILabel& label, std::string_view name);
// True while the label shows the title face "Far.Alphabet".
bool isTitle(const kit::UILabel& label);
// True turns a "Heavy" face into "Far.Alphabet"; false does nothing.
void setIsTitle(kit::UILabel& label, bool title);

// The outlet's text, while its label is there.
void setText(const std::weak_ptr<kit::UILabel>& outlet, const std::string& text);

// Replaces the label's text with the text struck through once, the line in the palette's faint black.
void lineThroughStyle(kit::UILabel& label, const std::string& text);

}  // namespace app::UILabelExt
