/*
 * Builds one-line descriptions by escaping text character by character and joining parts with
 * single spaces.
 */
#include "uikit/DescribeText.h"

namespace kit {

std::string describeText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            // Backslashes are escaped too, so a typed backslash followed by n stays distinct from
            // a real line break.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

void appendPart(std::string& line, std::string_view part) {
    if (part.empty()) return;
    // No space goes before the first part.
    if (!line.empty()) line += ' ';
    line += part;
}

}  // namespace kit
