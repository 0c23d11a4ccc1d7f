#include "host/VisualText.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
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

// The text through ICU's Arabic shaping with `letters` (shape or unshape), in logical order.
UTF16 shapedWith(const UTF16& text, uint32_t letters) {
    const uint32_t options = letters | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    UTF16 out(text.size() * 2 + 1);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                                         static_cast<int32_t>(out.size()), options, &error);
    if (U_FAILURE(error)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Joined letter forms, worked out in logical order where each letter's neighbours are known.
UTF16 shaped(const UTF16& text) {
    return shapedWith(text, U_SHAPE_LETTERS_SHAPE);
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The text reordered under `mode` for a paragraph of direction `level` (or set by its first strong letter).
UTF16 reorderedBy(const UTF16& text, UBiDiLevel level, UBiDiReorderingMode mode) {
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    ubidi_setReorderingMode(bidi.get(), mode);
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi.get(), text.data(), static_cast<int32_t>(text.size()), level, nullptr, &error);
    UTF16 out(text.size() * 2 + 1);
    const int32_t length = ubidi_writeReordered(bidi.get(), out.data(), static_cast<int32_t>(out.size()),
                                                UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &error);
    if (U_FAILURE(error)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// In display order; the paragraph's direction is `level`, or set by its first strong letter.
UTF16 reordered(const UTF16& text, UBiDiLevel level = UBIDI_DEFAULT_LTR) {
    return reorderedBy(text, level, UBIDI_REORDER_DEFAULT);
}

// The direction its first strong letter gives the paragraph: 1 right to left, 0 left to right.
UBiDiLevel paragraphLevel(const UTF16& text) {
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi.get(), text.data(), static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr,
                  &error);
    return U_SUCCESS(error) ? ubidi_getParaLevel(bidi.get()) : 0;
}

// Display order back to logical order, for a paragraph of the given direction.
UTF16 inverseReordered(const UTF16& text, UBiDiLevel level) {
    return reorderedBy(text, level, UBIDI_REORDER_INVERSE_LIKE_DIRECT);
}

// Presentation forms back to the letters they show.
UTF16 unshaped(const UTF16& text) {
    return shapedWith(text, U_SHAPE_LETTERS_UNSHAPE);
}

// What texts are compared by: compatibility forms (the joined letters among them) as their base letters,
// without the joiners and direction marks a terminal may drop from what is copied from it.
UTF16 matchKey(std::string_view text) {
    const UTF16 source = toUTF16(text);
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&error);
    if (U_FAILURE(error)) return source;
    UTF16 normal(source.size() * 3 + 8);
    int32_t length = unorm2_normalize(nfkc, source.data(), static_cast<int32_t>(source.size()), normal.data(),
                                      static_cast<int32_t>(normal.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        normal.resize(static_cast<std::size_t>(length));
        error = U_ZERO_ERROR;
        length = unorm2_normalize(nfkc, source.data(), static_cast<int32_t>(source.size()), normal.data(),
                                  static_cast<int32_t>(normal.size()), &error);
    }
    if (U_FAILURE(error)) return source;
    normal.resize(static_cast<std::size_t>(length));
    UTF16 out;
    out.reserve(normal.size());
    for (int32_t at = 0; at < length;) {
        const int32_t from = at;
        UChar32 c = 0;
        U16_NEXT(normal.data(), at, length, c);
        if (u_charType(c) != U_FORMAT_CHAR) out.insert(out.end(), normal.begin() + from, normal.begin() + at);
    }
    return out;
}

// Whether the text may have been copied from display order. The terminal is given Arabic-script letters in
// their joined forms, so such letters without them were typed in logical order, and a text that reads as
// another one backwards is not taken for it.
bool mayBeShown(std::string_view text) {
    bool baseLetters = false;
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) continue;
        const auto block = ublock_getCode(c);
        if (block == UBLOCK_ARABIC_PRESENTATION_FORMS_A || block == UBLOCK_ARABIC_PRESENTATION_FORMS_B)
            return true;
        UErrorCode error = U_ZERO_ERROR;
        baseLetters = baseLetters || (u_isalpha(c) && uscript_getScript(c, &error) == USCRIPT_ARABIC);
    }
    return !baseLetters;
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

// A text as the dump writes it inside its quotes.
std::string escaped(std::string_view text) {
    const std::string quoted = describeText(text);
    return quoted.substr(1, quoted.size() - 2);
}

// A word of a dump line as rows are filled with it: a word of the line's structure (kinds, numbers), or
// one of a text's. Words of one paragraph of a text that share a row are put in display order together.
struct Word {
    std::string lead;    // what stands before it on its row: spaces, dropped at a row's start, or "\n"
    std::string text;    // logical order
    int paragraph = -1;  // of a text, numbered in the line; -1 for the structure
    bool opens = false;  // the text's opening quote stands before it
    bool closes = false;
};

constexpr std::string_view kEscapedBreak = "\\n";

struct Layout {
    std::vector<Word> words;
    std::vector<UBiDiLevel> levels;  // each paragraph's direction, taken from the whole paragraph
};

int measure(const Word& word) {
    if (word.paragraph < 0) return columns(word.text);
    return columns(escaped(text(word.text))) + (word.opens ? 1 : 0) + (word.closes ? 1 : 0);
}

void addStructure(Layout& layout, std::string_view plain, std::string& lead) {
    for (std::size_t at = 0; at < plain.size();) {
        if (plain[at] == ' ') {
            lead += plain[at++];
            continue;
        }
        const auto end = std::min(plain.find(' ', at), plain.size());
        layout.words.push_back({std::move(lead), std::string(plain.substr(at, end - at))});
        lead.clear();
        at = end;
    }
}

// A paragraph's words split at spaces: the spaces between two words lead the second; spaces at either
// end stay with the first or last word, inside the text.
void addParagraph(Layout& layout, std::string_view paragraph, std::string lead, bool opens, bool closes) {
    const int number = static_cast<int>(layout.levels.size());
    layout.levels.push_back(paragraphLevel(toUTF16(paragraph)));
    const auto first = layout.words.size();
    const auto begin = paragraph.find_first_not_of(' ');
    const auto last = paragraph.find_last_not_of(' ');
    if (begin == std::string_view::npos) {
        layout.words.push_back({std::move(lead), std::string(paragraph), number});
    } else {
        for (std::size_t at = begin; at <= last;) {
            auto end = std::min(paragraph.find(' ', at), last + 1);
            std::string word(paragraph.substr(at, end - at));
            if (at == begin) word.insert(0, paragraph.substr(0, begin));
            if (end == last + 1) word += paragraph.substr(end);
            layout.words.push_back({std::move(lead), std::move(word), number});
            const auto next = std::min(paragraph.find_first_not_of(' ', end), last + 1);
            lead = std::string(paragraph.substr(end, next - end));
            at = next;
        }
    }
    layout.words[first].opens = opens;
    layout.words.back().closes = closes;
}

void addText(Layout& layout, std::string_view text, bool quoted, std::string& lead) {
    for (std::size_t start = 0;;) {
        const auto end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        addParagraph(layout, text.substr(start, end - start),
                     start == 0 ? std::move(lead) : std::string(kEscapedBreak), quoted && start == 0,
                     quoted && last);
        if (last) break;
        start = end + 1;
    }
    lead.clear();
}

// The line's words in logical order, read as `visualLine` reads it.
Layout layoutOf(std::string_view line) {
    Layout layout;
    std::string lead;
    constexpr std::string_view kTitle = "title: ";
    if (line.substr(0, kTitle.size()) == kTitle) {
        addStructure(layout, kTitle, lead);
        addText(layout, line.substr(kTitle.size()), false, lead);
        return layout;
    }
    for (std::size_t at = 0; at < line.size();) {
        const auto quote = std::min(line.find('"', at), line.size());
        addStructure(layout, line.substr(at, quote - at), lead);
        if (quote == line.size()) break;
        at = quote + 1;
        addText(layout, unquote(line, at), true, lead);
    }
    return layout;
}

// A word cut into pieces: the first `first` columns wide at most (its lead aside), the others `room`.
std::vector<Word> cut(Word word, int first, int room) {
    std::vector<Word> pieces;
    Word piece{word.lead, {}, word.paragraph, word.opens, false};
    int limit = first;
    int used = word.opens ? 1 : 0;
    const auto& text = word.text;
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        const int32_t from = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        const std::string_view letter(text.data() + from, static_cast<std::size_t>(at - from));
        const int wide = word.paragraph < 0 ? columns(letter) : columns(escaped(letter));
        const int closing = at == length && word.closes ? 1 : 0;
        if (!piece.text.empty() && used + wide + closing > limit) {
            pieces.push_back(std::move(piece));
            piece = Word{{}, {}, word.paragraph};
            limit = room;
            used = 0;
        }
        piece.text += letter;
        used += wide;
    }
    piece.closes = word.closes;
    pieces.push_back(std::move(piece));
    return pieces;
}

// A word no row holds whole still starts on a row with this much room left.
constexpr int kShortestPiece = 8;

std::vector<std::vector<Word>> rowsOf(Layout& layout, int room) {
    std::vector<std::vector<Word>> rows(1);
    int used = 0;
    for (auto& word : layout.words) {
        const int wide = measure(word);
        int lead = columns(word.lead);
        if (!rows.back().empty() && used + lead + wide <= room) {
            used += lead + wide;
            rows.back().push_back(std::move(word));
            continue;
        }
        const bool keepsLead = word.lead == kEscapedBreak;
        const bool tooWide = (keepsLead ? lead : 0) + wide > room;
        if (!(tooWide && !rows.back().empty() && room - used - lead >= kShortestPiece)) {
            if (!rows.back().empty()) rows.emplace_back();
            if (!keepsLead) word.lead.clear();
            lead = columns(word.lead);
            used = 0;
        }
        auto pieces = tooWide ? cut(std::move(word), room - used - lead, room) : std::vector<Word>{word};
        used += lead;
        for (std::size_t at = 0; at < pieces.size(); ++at) {
            if (at > 0) {
                rows.emplace_back();
                used = 0;
            }
            used += measure(pieces[at]);
            rows.back().push_back(std::move(pieces[at]));
        }
    }
    return rows;
}

std::string rowText(const std::vector<Word>& row, const std::vector<UBiDiLevel>& levels) {
    std::string out;
    for (std::size_t at = 0; at < row.size();) {
        const Word& first = row[at];
        out += first.lead;
        if (first.paragraph < 0) {
            out += first.text;
            ++at;
            continue;
        }
        std::string piece = first.text;
        std::size_t end = at + 1;
        for (; end < row.size() && row[end].paragraph == first.paragraph; ++end)
            piece += row[end].lead + row[end].text;
        const auto level = levels[static_cast<std::size_t>(first.paragraph)];
        if (first.opens) out += '"';
        out += escaped(toUTF8(reordered(shaped(toUTF16(piece)), level)));
        if (row[end - 1].closes) out += '"';
        at = end;
    }
    return out;
}

// The rows a line takes in a window `room` columns wide, each in display order.
std::vector<std::string> wrapped(std::string_view line, int room) {
    auto layout = layoutOf(line);
    std::vector<std::string> rows;
    for (const auto& row : rowsOf(layout, room)) rows.push_back(rowText(row, layout.levels));
    return rows;
}

// Rows narrower than this are not worth an indent; a deep line then takes the whole width.
constexpr int kNarrowestRoom = 20;

void appendScreen(std::string& out, const std::vector<std::string_view>& lines, int width,
                  Interface interface) {
    // Only screens are aligned; other output (help, messages) stays at the left.
    bool rightToLeft = false;
    if (interface == Interface::rightToLeft && !lines.empty() && lines.front().substr(0, 8) == "screen: ") {
        for (auto line : lines) rightToLeft = rightToLeft || hasRightToLeft(line);
    }
    for (auto line : lines) {
        const std::string shown = visualLine(line);
        auto indent = std::min(shown.find_first_not_of(' '), shown.size());
        std::vector<std::string> rows{shown.substr(indent)};
        const int room = width - static_cast<int>(indent);
        if (width > 0 && columns(rows.front()) > room && hasRightToLeft(line)) {
            if (room < kNarrowestRoom) indent = 0;
            rows = wrapped(line.substr(indent), width - static_cast<int>(indent));
        }
        for (const auto& row : rows) {
            if (rightToLeft && width > 0) {
                const int pad = width - static_cast<int>(indent) - columns(row);
                if (pad > 0) out += std::string(static_cast<std::size_t>(pad), ' ');
            } else {
                out += std::string(indent, ' ');
            }
            out += row;
            out += '\n';
        }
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

std::string logical(std::string_view shown) {
    if (!hasRightToLeft(shown) || !mayBeShown(shown)) return std::string(shown);
    std::string out;
    for (std::size_t start = 0;;) {
        const auto end = shown.find('\n', start);
        const auto line = shown.substr(start, end - start);
        // The direction the line was shown in is not written down: take the one that shows it again.
        std::string best;
        for (UBiDiLevel level : {UBiDiLevel{1}, UBiDiLevel{0}}) {
            auto candidate = toUTF8(unshaped(inverseReordered(toUTF16(line), level)));
            if (level == 1) best = candidate;
            if (matchKey(text(candidate)) == matchKey(line)) {
                best = std::move(candidate);
                break;
            }
        }
        out += best;
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

bool sameText(std::string_view stored, std::string_view typed) {
    if (stored == typed) return true;
    if (!hasRightToLeft(typed)) return false;
    const auto key = matchKey(typed);
    return matchKey(stored) == key || (mayBeShown(typed) && matchKey(text(stored)) == key);
}

bool holdsText(std::string_view stored, std::string_view typed) {
    if (stored.find(typed) != std::string_view::npos) return true;
    if (!hasRightToLeft(typed)) return false;
    const auto key = matchKey(typed);
    const auto within = [&key](const UTF16& text) {
        return std::search(text.begin(), text.end(), key.begin(), key.end()) != text.end();
    };
    return within(matchKey(stored)) || (mayBeShown(typed) && within(matchKey(text(stored))));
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
