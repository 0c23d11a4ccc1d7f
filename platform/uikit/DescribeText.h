#pragma once

#include <string>
#include <string_view>

namespace kit {

// A text as it appears in a one-line dump: in double quotes, with line breaks, tabs, quotes and
// backslashes escaped so the line stays one line.
std::string describeText(std::string_view text);

// Appends `part` to a space-separated description, skipping empty parts.
void appendPart(std::string& line, std::string_view part);

}  // namespace kit
