/*
 * Converts text between the server's forms and those shown to the shopper. Digit conversion goes
 * through replace, which works on bytes, while subscript counts grapheme clusters; offsets from
 * indexOf are bytes and so do not fit subscript for non-ASCII text. Number readers fall back to 0,
 * whereas the date and decoding functions fall back to an empty string. No function keeps state
 * between calls, and the formatters are built anew each time.
 */
#include "core/StringExt.h"

#include <array>
#include <cmath>
#include <limits>

#include "foundation/Calendar.h"
#include "foundation/Console.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "foundation/Text.h"
#include "foundation/TimeZone.h"
#include "net/PercentEncoding.h"

namespace app::StringExt {

namespace {

// U+06F0 ... U+06F9 in UTF-8.
constexpr std::array<std::string_view, 10> kPersianDigits = {
    "\u06F0", "\u06F1", "\u06F2", "\u06F3", "\u06F4", "\u06F5", "\u06F6", "\u06F7", "\u06F8", "\u06F9",
};
// Must keep the order of kPersianDigits, since replaceEach pairs the two tables by index.
constexpr std::array<std::string_view, 10> kLatinDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

constexpr std::string_view kServerDateFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view kShownDateFormat = "yyyy/MM/dd HH:mm";
constexpr std::string_view kPersianLocale = "fa_IR";

constexpr std::string_view kEmailPattern =
    "^[a-zA-Z0-9.!#$%&'*+/"
    "=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\\.[a-zA-Z0-9](?:[a-zA-"
    "Z0-9-]{0,61}[a-zA-Z0-9])?)*$";

// Makes ten passes, one per digit. This works because the two tables share no text: what one pass
// writes is not matched by a later one.
std::string replaceEach(std::string_view text, const std::array<std::string_view, 10>& from,
                        const std::array<std::string_view, 10>& to) {
    std::string result(text);
    for (std::size_t digit = 0; digit < from.size(); ++digit)
        result = replace(result, from[digit], to[digit]);
    return result;
}

}  // namespace

std::string replace(std::string_view text, std::string_view target, std::string_view replacement) {
    // Without this check the loop would not end: an empty target is found at every position and
    // from would not advance.
    if (target.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (auto at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        // Continues after the match in the source text, so the replacement itself is not scanned.
        // Replacing "aa" by "b" in "aaa" gives "ba".
        from = at + target.size();
    }
    result.append(text.substr(from));
    return result;
}

std::string persianDigits(std::string_view text) {
    return replaceEach(text, kLatinDigits, kPersianDigits);
}

std::string latinDigits(std::string_view text) {
    return replaceEach(text, kPersianDigits, kLatinDigits);
}

// Goes through a number, unlike persianDigits, so leading zeros are lost: "007" comes out as a
// single Persian seven. Text beyond the int64 range is returned as it came.
std::string persianNumberFormatted(std::string_view text) {
    const auto number = kit::text::parseInt(text);
    if (!number) return std::string(text);
    kit::NumberFormatter formatter;
    formatter.setNumberStyle(kit::NumberFormatter::Style::none);
    formatter.setLocale(kit::Locale(std::string(kPersianLocale)));
    return formatter.string(*number);
}

std::optional<std::size_t> indexOf(std::string_view text, std::string_view sub) {
    if (sub.empty()) return std::nullopt;
    const auto at = text.find(sub);
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

// Reads with one formatter and writes with another. Both use the device's time zone, so the clock
// time stays and only the calendar changes: "2024-03-20 10:05:00" becomes 1403/01/01 10:05, in
// Persian digits.
std::string persianDateTime(std::string_view text) {
    kit::DateFormatter reader;
    reader.setDateFormat(std::string(kServerDateFormat));
    reader.setCalendar(kit::Calendar::Identifier::gregorian);
    // A fixed locale keeps the reading of server text independent of the device's language and
    // region.
    reader.setLocale(kit::Locale("en_US_POSIX"));
    reader.setTimeZone(kit::TimeZone::current());
    const auto date = reader.date(text);
    if (!date) return "";

    kit::DateFormatter writer;
    writer.setDateFormat(std::string(kShownDateFormat));
    writer.setCalendar(kit::Calendar::Identifier::persian);
    writer.setLocale(kit::Locale(std::string(kPersianLocale)));
    writer.setTimeZone(kit::TimeZone::current());
    return writer.string(*date);
}

std::optional<std::string> urlEncoded(std::string_view text) {
    if (!kit::isValidUTF8(text)) return std::nullopt;
    // "&", "=" and "+" pass unencoded, so this suits a whole query rather than a single value
    // holding them. "%" is encoded, so a second call turns "%20" into "%2520".
    return kit::percentEncode(text, kit::CharacterSet::urlQueryAllowed);
}

std::string urlDecoded(std::string_view text) {
    return kit::percentDecode(text).value_or("");
}

// Offsets count visible characters, not bytes: "abcd" from 1 to 3 gives "bc". The start is checked
// first, so when both offsets are out of range only the start is reported.
std::string subscript(std::string_view text, std::int64_t start, std::int64_t end) {
    const auto count = static_cast<std::int64_t>(kit::text::graphemeCount(text));
    if (start < 0 || start > count) {
        kit::Console::print("start index " + std::to_string(start) + " out of bounds");
        return "";
    }
    if (end < 0 || end > count) {
        kit::Console::print("end index " + std::to_string(end) + " out of bounds");
        return "";
    }
    // An empty or reversed range gives "" without a console message. Past this point end - start
    // is positive, so the casts to size_t keep their values.
    if (end <= start) return "";
    return kit::text::graphemeSlice(text, static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(end - start));
}

bool isBlank(std::string_view text) {
    return kit::text::isBlank(text);
}

bool isValidEmail(std::string_view text) {
    // The pattern needs no dot in the domain, so "a@b" passes. Each domain label holds at most 1 +
    // 61 + 1 = 63 characters.
    return kit::text::matchesWhole(kEmailPattern, text, kit::text::CaseMatching::insensitive);
}

std::int64_t toInt(std::string_view text) {
    // "12.5" is not a whole number and gives 0, which a caller cannot tell from a real "0".
    return kit::text::parseInt(text).value_or(0);
}

std::int64_t wholePart(double value) {
    if (!std::isfinite(value)) return 0;
    // Converting a double outside the int64 range is undefined, hence the checks before the cast.
    // 2^63 is exact as a double while the int64 maximum is not, so the upper test uses >=; -2^63
    // itself fits, so the lower one uses <.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    // Drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<std::int64_t>(std::trunc(value));
}

double toDouble(std::string_view text) {
    return kit::text::parseDouble(text).value_or(0);
}

}  // namespace app::StringExt
