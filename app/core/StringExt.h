#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text operations the app applies to server texts and to what it shows: Persian digits and dates,
// percent-encoding, number reading and simple tests. They keep no state.
namespace app::StringExt {

// Every occurrence of `target`, scanned left to right without overlap, becomes `replacement`; the
// comparison is byte for byte. An empty target leaves the text as it is.
std::string replace(std::string_view text, std::string_view target, std::string_view replacement);

// Latin digits 0-9 to Persian digits U+06F0-U+06F9 and back; every other character is kept.
std::string persianDigits(std::string_view text);
std::string latinDigits(std::string_view text);

// The text read as a whole number (as toInt reads it) and written in fa_IR digits without grouping.
// Text that is not a whole number comes back unchanged.
std::string persianNumberFormatted(std::string_view text);

// Byte offset of the first occurrence of `sub`; none when there is none or `sub` is empty.
std::optional<std::size_t> indexOf(std::string_view text, std::string_view sub);

// A server date-time "yyyy-MM-dd HH:mm:ss" (device time zone) shown as "yyyy/MM/dd HH:mm" in the Persian
// calendar with Persian digits; "" when the text is not exactly of that form.
std::string persianDateTime(std::string_view text);

// Percent-encodes everything outside the URL-query set (unreserved, sub-delimiters, ":@/?"); none only
// for bytes that are not UTF-8.
std::optional<std::string> urlEncoded(std::string_view text);
// Decodes %XX escapes; a bad escape or bytes that are not UTF-8 give "". "+" stays "+".
std::string urlDecoded(std::string_view text);

// The characters (grapheme clusters) from `start` up to `end`, exclusive. An offset outside 0...count
// writes "start index N out of bounds" or "end index N out of bounds" to the console and gives "";
// so does an end before the start.
std::string subscript(std::string_view text, std::int64_t start, std::int64_t end);

// True when nothing remains after trimming space separators (Zs) and tabs; line breaks are not blank.
bool isBlank(std::string_view text);
bool isValidEmail(std::string_view text);

// Whole text, optional sign, ASCII digits, within int64; anything else gives 0.
std::int64_t toInt(std::string_view text);
// Whole text in C-locale form (no blanks, infinities, NaN or hex); anything else or overflow gives 0.
double toDouble(std::string_view text);
// A decimal amount as a whole one, the fraction dropped: not finite is 0, beyond 64 bits the nearest bound.
std::int64_t wholePart(double value);

}  // namespace app::StringExt
