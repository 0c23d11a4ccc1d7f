#include "host/VisualText.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

#include "uikit/DescribeText.h"

namespace kit::VisualText {

namespace {

using UTF16 = std::vector<UChar>;

UTF16 toUTF16(std::string_view text) {
    UTF16 out(text.size() + 1);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &error);
    out.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::string toUTF8(const UTF16& text) {
    std::string out(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &error);
    out.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// Joined letter forms, worked out in logical order where each letter's neighbours are known.
UTF16 shaped(const UTF16& text) {
    const uint32_t options =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    UTF16 out(text.size() * 2 + 1);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                                         static_cast<int32_t>(out.size()), options, &error);
    if (U_FAILURE(error)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

UTF16 reordered(const UTF16& text) {
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi.get(), text.data(), static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr,
                  &error);
    UTF16 out(text.size() * 2 + 1);
    const int32_t length = ubidi_writeReordered(bidi.get(), out.data(), static_cast<int32_t>(out.size()),
                                                UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &error);
    if (U_FAILURE(error)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// The text of a quoted dump word, read from just after its opening quote up to the closing one.
std::string unquote(std::string_view line, std::size_t& at) {
    std::string text;
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] != '\\' || at + 1 >= line.size()) {
            text += line[at];
            continue;
        }
        const char escaped = line[++at];
        text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
    }
    if (at < line.size()) ++at;  // the closing quote
    return text;
}

std::string visualLine(std::string_view line) {
    constexpr std::string_view kTitle = "title: ";
    if (line.substr(0, kTitle.size()) == kTitle)
        return std::string(kTitle) + text(line.substr(kTitle.size()));
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] != '"') {
            out += line[at++];
            continue;
        }
        ++at;
        out += describeText(text(unquote(line, at)));
    }
    return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

void appendScreen(std::string& out, const std::vector<std::string_view>& lines, int width,
                  Interface interface) {
    // Only screens are aligned; other output (help, messages) stays at the left.
    bool rightToLeft = false;
    if (interface == Interface::rightToLeft && !lines.empty() && lines.front().substr(0, 8) == "screen: ") {
        for (auto line : lines) rightToLeft = rightToLeft || hasRightToLeft(line);
    }
    for (auto line : lines) {
        std::string shown = visualLine(line);
        if (rightToLeft && width > 0) {
            const auto indent = shown.find_first_not_of(' ');
            const std::string body = indent == std::string::npos ? std::string() : shown.substr(indent);
            const int pad =
                width - static_cast<int>(indent == std::string::npos ? 0 : indent) - columns(body);
            shown = pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + body : body;
        }
        out += shown;
        out += '\n';
    }
}

}  // namespace

bool hasRightToLeft(std::string_view text) {
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) continue;
        const auto direction = u_charDirection(c);
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
}

int columns(std::string_view text) {
    int total = 0;
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) {
            ++total;
            continue;
        }
        const auto category = u_charType(c);
        if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
            continue;
        const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
        total += width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
    }
    return total;
}

std::string text(std::string_view logical) {
    if (!hasRightToLeft(logical)) return std::string(logical);
    // Line by line: each line of a text is a paragraph of its own.
    std::string out;
    for (std::size_t start = 0;;) {
        const auto end = logical.find('\n', start);
        out += toUTF8(reordered(shaped(toUTF16(logical.substr(start, end - start)))));
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

Interface interfaceOf(std::string_view language) {
    const auto base = language.substr(0, language.find_first_of("-_"));
    for (std::string_view rightToLeft : {"fa", "ar", "he", "ur", "ps", "ckb", "yi"}) {
        if (base == rightToLeft) return Interface::rightToLeft;
    }
    return Interface::leftToRight;
}

std::string screen(std::string_view dump, int width, Interface interface) {
    std::string out;
    std::vector<std::string_view> lines;
    for (auto line : splitLines(dump)) {
        if (line.substr(0, 8) == "screen: " && !lines.empty()) {
            appendScreen(out, lines, width, interface);
            lines.clear();
        }
        lines.push_back(line);
    }
    appendScreen(out, lines, width, interface);
    return out;
}

}  // namespace kit::VisualText
