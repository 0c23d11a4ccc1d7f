/*
 * Strips blanks and one leading "#", then reads the digits in pairs into colour channels; color()
 * puts its fallback where parse() gives none.
 */
#include "uikit/HexColor.h"

namespace kit {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<UIColor> HexColor::parse(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Both lengths are even, so text[i + 1] below stays in range.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    CGFloat channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Maps 0 to 255 onto 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i / 2] = (high * 16 + low) / 255.0;
    }
    return UIColor(channels[0], channels[1], channels[2], channels[3]);
}

UIColor HexColor::color(std::string_view text, const UIColor& fallback) {
    return parse(text).value_or(fallback);
}

}  // namespace kit
