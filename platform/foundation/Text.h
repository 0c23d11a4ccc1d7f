#pragma once

#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text primitives the app builds its string operations on. Texts are UTF-8; "characters" are what a reader
// sees (extended grapheme clusters), never bytes or code units.
namespace kit::text {

// Number of extended grapheme clusters; a letter with its marks or an emoji with its modifiers is one.
std::size_t graphemeCount(std::string_view text);

// The `length` clusters that begin at cluster `start`. A slice that runs past the end stops at the end; a
// start at or past the end gives the empty text. Callers that must report bad bounds check them against
// graphemeCount() first.
std::string graphemeSlice(std::string_view text, std::size_t start, std::size_t length);

// Space separators (Unicode Zs, such as U+0020, U+00A0, U+2009) and TAB. Line breaks are not blank.
bool isBlankChar(char32_t codePoint);
// True for the empty text and for a text made only of blank characters. Invalid UTF-8 is not blank.
bool isBlank(std::string_view text);

enum class CaseMatching { insensitive, sensitive };
// Whether the ICU regular expression matches the whole text. A pattern that does not compile, and a match
// that runs out of the matcher's backtracking memory, give false.
bool matchesWhole(std::string_view pattern, std::string_view text,
                  CaseMatching caseMatching = CaseMatching::insensitive);

// The whole text as a decimal integer: an optional "+" or "-", then ASCII digits only. None when anything
// else is there (spaces, a point, other digits) or the value does not fit 64 bits.
std::optional<std::int64_t> parseInt(std::string_view text);
// The whole text as a C-locale decimal number: optional sign, digits with an optional "." and an optional
// exponent. No "inf", "nan" or hex forms. None when it does not read or lies beyond what a double holds
// (overflow and underflow alike).
std::optional<double> parseDouble(std::string_view text);
// Skips leading ASCII white space and reads the longest decimal number at the front, ignoring the rest;
// 0 when there is none. A number too large for a double gives an infinity of its sign.
double parseLeadingDouble(std::string_view text);
// Nearest whole number; a half goes away from zero (2.5 -> 3, -2.5 -> -3).
double roundHalfAwayFromZero(double value);

// At least two Latin digits, zero-padded ("%02d"): 5 -> "05", 123 -> "123", -5 -> "-5".
std::string twoDigits(int value);

enum class WholeForm { bare, withPointZero };
// The shortest decimal text that reads back to the same double, in the C locale. Plain form for magnitudes
// from 1e-4 up to 1e16 (exclusive), exponent form ("1e-05", "1e+16") outside; with `withPointZero` a whole
// value in plain form ends in ".0" (12 -> "12.0"). Non-finite values give "nan", "inf" or "-inf".
std::string shortestDouble(double value, WholeForm form = WholeForm::withPointZero);

// At most 15 significant digits, C locale, trailing zeros dropped; exponent form below 1e-4 and from 1e15
// on (like "%.15g"); a whole number in plain form gets ".0" (36 -> "36.0").
std::string coordinateText(double value);

// The shortest text that reads back to the same double (std::to_chars' own choice of plain or exponent form),
// with a negative zero written "0": how maps and the screen dump write degrees.
std::string degreesText(double value);

// Bridges for code that talks to ICU. Invalid UTF-8 becomes U+FFFD.
icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);

}  // namespace kit::text
