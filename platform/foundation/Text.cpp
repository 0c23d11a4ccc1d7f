/*
 * Measures, cuts, tests, parses and formats text. Counting and slicing step through cluster
 * boundaries as byte offsets, so the text is not copied until a slice is returned. Parsing checks
 * the shape of a number by hand and then leaves its value to std::from_chars, while doubles are
 * written with std::to_chars, so neither follows the program's locale. Regular expressions run on
 * ICU strings made by the bridge at the end.
 */
#include "foundation/Text.h"

#include <locale.h>
#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kit::text {

namespace {

// Boundaries of grapheme clusters as byte offsets into the UTF-8 text, so slicing never converts the text.
class GraphemeWalker {
  public:
    // The walker keeps a view, not a copy, so the text must outlive it. An empty view may have a
    // null data pointer, hence the literal passed in its place.
    explicit GraphemeWalker(std::string_view text) : text_(text) {
        UErrorCode status = U_ZERO_ERROR;
        utext_ = utext_openUTF8(nullptr, text.empty() ? "" : text.data(), static_cast<int64_t>(text.size()),
                                &status);
        if (U_SUCCESS(status) && iterator()) iterator()->setText(utext_, status);
        usable_ = U_SUCCESS(status) && iterator() != nullptr;
    }
    ~GraphemeWalker() { utext_close(utext_); }
    GraphemeWalker(const GraphemeWalker&) = delete;
    GraphemeWalker& operator=(const GraphemeWalker&) = delete;

    // The next boundary after the current one, or none at the end of the text.
    std::optional<std::size_t> next() {
        if (usable_) {
            int32_t at = iterator()->next();
            if (at == icu::BreakIterator::DONE) return std::nullopt;
            return static_cast<std::size_t>(at);
        }
        // Without ICU's break data, fall back to code points rather than fail.
        if (offset_ >= text_.size()) return std::nullopt;
        // U8_NEXT moves on by at least one byte even when the input is malformed, so the walk
        // ends.
        int32_t i = static_cast<int32_t>(offset_);
        UChar32 c;
        U8_NEXT(text_.data(), i, static_cast<int32_t>(text_.size()), c);
        (void)c;
        offset_ = static_cast<std::size_t>(i);
        return offset_;
    }

  private:
    // One iterator per thread, because building one is costly. A new walker points it at its own
    // text, so two walkers must not be in use at once on the same thread.
    static icu::BreakIterator* iterator() {
        thread_local std::unique_ptr<icu::BreakIterator> shared = [] {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> made(
                icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) made.reset();
            return made;
        }();
        return shared.get();
    }

    std::string_view text_;
    UText* utext_ = nullptr;
    bool usable_ = false;
    std::size_t offset_ = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// Length of the longest prefix of the form [+-]? (d+ (. d*)? | . d+) ([eE] [+-]? d+)?, 0 when none.
std::size_t decimalPrefixLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intStart = i;
    i = skipDigits(s, i);
    bool hasDigits = i > intStart;
    if (i < s.size() && s[i] == '.') {
        std::size_t fracEnd = skipDigits(s, i + 1);
        // A point counts only with a digit on at least one side: "5." gives 2 and ".5" gives 2,
        // but "." alone gives 0.
        if (hasDigits || fracEnd > i + 1) {
            hasDigits = true;
            i = fracEnd;
        }
    }
    if (!hasDigits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expEnd = skipDigits(s, j);
        // An exponent without digits is left out of the prefix: "1e5" gives 3, "1e+" gives 1.
        if (expEnd > j) i = expEnd;
    }
    return i;
}

// Reads a text already known to be a decimal number. from_chars takes no leading "+".
std::optional<double> readDecimal(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value outside a double's range ends here as none, which parseLeadingDouble() takes as its
    // cue for strtod.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::size_t graphemeCount(std::string_view text) {
    GraphemeWalker walker(text);
    std::size_t count = 0;
    while (walker.next()) ++count;
    return count;
}

std::string graphemeSlice(std::string_view text, std::size_t start, std::size_t length) {
    GraphemeWalker walker(text);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < start; ++i) {
        auto boundary = walker.next();
        // A boundary at the end of the text means no cluster begins there: for "abc" and start 3
        // the third boundary is 3, so the result is empty.
        if (!boundary || *boundary >= text.size()) return {};
        begin = *boundary;
    }
    std::size_t end = begin;
    for (std::size_t i = 0; i < length; ++i) {
        auto boundary = walker.next();
        // For "abc", start 1 and length 5, the boundaries 2 and 3 are taken and then none is left,
        // which gives "bc".
        if (!boundary) break;
        end = *boundary;
    }
    return std::string(text.substr(begin, end - begin));
}

bool isBlankChar(char32_t codePoint) {
    // TAB is a control character in Unicode, so the category test below would miss it.
    if (codePoint == U'\t') return true;
    if (codePoint > 0x10FFFF) return false;
    return u_charType(static_cast<UChar32>(codePoint)) == U_SPACE_SEPARATOR;
}

bool isBlank(std::string_view text) {
    int32_t i = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        // U8_NEXT reports malformed bytes as a negative value, which must be caught before the
        // cast to unsigned.
        if (c < 0 || !isBlankChar(static_cast<char32_t>(c))) return false;
    }
    return true;
}

bool matchesWhole(std::string_view pattern, std::string_view text, CaseMatching caseMatching) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    uint32_t flags = caseMatching == CaseMatching::insensitive ? UREGEX_CASE_INSENSITIVE : 0;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) return false;
    // The matcher refers to this string without copying it, so it has to be a named variable that
    // outlives the matcher.
    const icu::UnicodeString subject = toUnicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status) || !matcher) return false;
    bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // Demanding a digit after the one sign stops "+-5", which from_chars would otherwise read as
    // -5 once the "+" is dropped.
    if (digits.empty() || !isDigit(digits.front())) return std::nullopt;
    // from_chars reads a "-" itself, which keeps the most negative value in range.
    std::string_view number = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
    if (text.empty() || decimalPrefixLength(text) != text.size()) return std::nullopt;
    return readDecimal(text);
}

double parseLeadingDouble(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isAsciiSpace(text[start])) ++start;
    std::string_view rest = text.substr(start);
    std::string_view number = rest.substr(0, decimalPrefixLength(rest));
    if (number.empty()) return 0;
    if (auto value = readDecimal(number)) return *value;
    // Out of range: strtod gives an infinity for a huge value and zero (or a denormal) for a tiny one.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // strtod_l needs a terminating NUL, which a view into a longer text does not have.
    const std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

double roundHalfAwayFromZero(double value) {
    return std::round(value);
}

std::string twoDigits(int value) {
    // An int takes at most 11 characters with its sign, so the text fits and `written` is its full
    // length.
    char buffer[16];
    int written = std::snprintf(buffer, sizeof buffer, "%02d", value);
    return std::string(buffer, static_cast<std::size_t>(written));
}

std::string shortestDouble(double value, WholeForm form) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Zero lies below 1e-4 but is kept in plain form, so it gives "0.0" and not "0e+00".
    const bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string out(buffer, result.ptr);
    if (!exponent && form == WholeForm::withPointZero && out.find('.') == std::string::npos) out += ".0";
    return out;
}

std::string coordinateText(double value) {
    char buffer[64];
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3", where shortestDouble() gives
    // "0.30000000000000004".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string out(buffer, result.ptr);
    // "inf", "nan" and exponent forms such as "1e+15" must not get the suffix.
    if (std::isfinite(value) && out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

std::string degreesText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Only a negative zero is written "-0"; -0.5 gives "-0.5" and is left alone.
    return text == "-0" ? "0" : text;
}

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace kit::text
