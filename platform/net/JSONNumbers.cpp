/*
 * Turns JSON nodes and plain texts into text, integers, doubles and Booleans, giving an empty
 * text, 0 or false where a value has no such reading. The node conversions switch on the stored
 * type, and string nodes reach the numeric ones through the text parsers. Integer parsing tries an
 * exact read first and falls back to the decimal parser followed by a range-checked truncation.
 * The parsers report failure as none, which the node conversions replace with their default. No
 * state is shared, so calls may come in any order.
 */
#include "net/JSONNumbers.h"

#include <charconv>
#include <cmath>

namespace kit::json_numbers {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// Optional sign, digits with an optional fraction (at least one digit in all), optional exponent.
bool isDecimalSyntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t intStart = i;
    i = skipDigits(text, i);
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
    // are refused below.
    std::size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        i = skipDigits(text, i);
        digits += i - fracStart;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t expStart = i;
        i = skipDigits(text, i);
        // An exponent mark needs at least one digit after its optional sign: "1e" and "1e+" are
        // refused.
        if (i == expStart) return false;
    }
    // Anything left over, such as the blank in "12 " or the second point in "1.2.3", makes the
    // text no number.
    return i == text.size();
}

// std::from_chars does not accept a leading "+", so one is taken off first. Only one goes: "++1"
// keeps a sign and fails later.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

std::optional<std::int64_t> truncated(double value) {
    // 2^63 is exact as a double; the range check also refuses NaN.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return std::nullopt;
    // The cast drops the fraction towards zero, so 12.7 gives 12 and -3.9 gives -3. It is
    // undefined for values outside the target's range, hence the check before it.
    return static_cast<std::int64_t>(value);
}

std::string doubleText(double value) {
    // Negative zero compares equal to 0 as well, so it reads "0" and not "-0".
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::string();
    // Room for the longest fixed form: the largest finite double has 309 digits before the point.
    char buffer[512];
    const bool integral = std::trunc(value) == value;
    // Whole values are written without an exponent, so 1e21 becomes "1000000000000000000000".
    // Others take the shortest text that reads back to the same double, such as "0.1".
    const auto result = integral
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return std::string();
    return std::string(buffer, result.ptr);
}

std::string lowerASCII(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Changes only A to Z, whatever the locale; bytes of non-ASCII UTF-8 text stay as they
        // are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    // Needed before std::from_chars, which would also accept "inf" and "nan".
    if (!isDecimalSyntax(text)) return std::nullopt;
    const auto digits = withoutPlus(text);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A well-formed number too large for a double, such as "1e999", ends here as none.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    const auto digits = withoutPlus(text);
    // Refuses "+-5": once the plus is gone, the rest would read as a valid -5.
    if (digits.size() != text.size() && !digits.empty() && digits.front() == '-') return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed. "12.7" stops at the point and goes on to the decimal route,
    // which gives 12; "1e3" gives 1000 the same way. Reading integers directly first keeps all 64
    // bits, which a double could not hold.
    if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() && !digits.empty())
        return value;
    // Not a plain integer (or too large for one): read it as a decimal and truncate.
    const auto decimal = parseDecimal(text);
    // "9223372036854775808" is one past the largest value: the direct read overflows, the decimal
    // read gives 2^63, and the truncation refuses it.
    return decimal ? truncated(*decimal) : std::nullopt;
}

std::optional<std::size_t> parseIndex(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        // With every character known to be a digit, the read below can fail only by overflow, so
        // its end position needs no check. Signs are refused, and "007" gives 7.
        if (!isDigit(c)) return std::nullopt;
    }
    std::size_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::string asText(const Tree& node) {
    switch (node.type()) {
        case Tree::value_t::string:
            return *node.get_ptr<const Tree::string_t*>();
        case Tree::value_t::number_integer:
            return std::to_string(node.get<std::int64_t>());
        case Tree::value_t::number_unsigned:
            return std::to_string(node.get<std::uint64_t>());
        case Tree::value_t::number_float:
            return doubleText(node.get<double>());
        case Tree::value_t::boolean:
            return node.get<bool>() ? "true" : "false";
        // Null, arrays and objects have no scalar text and give an empty one.
        default:
            return std::string();
    }
}

std::int64_t asInteger(const Tree& node) {
    switch (node.type()) {
        case Tree::value_t::string:
            return parseInteger(*node.get_ptr<const Tree::string_t*>()).value_or(0);
        case Tree::value_t::number_integer:
            return node.get<std::int64_t>();
        case Tree::value_t::number_unsigned: {
            const auto u = node.get<std::uint64_t>();
            // Unsigned values above INT64_MAX give 0 rather than wrapping to a negative number.
            return u <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(u) : 0;
        }
        case Tree::value_t::number_float:
            return truncated(node.get<double>()).value_or(0);
        case Tree::value_t::boolean:
            return node.get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

double asDouble(const Tree& node) {
    switch (node.type()) {
        case Tree::value_t::string:
            return parseDecimal(*node.get_ptr<const Tree::string_t*>()).value_or(0.0);
        case Tree::value_t::number_integer:
            // Integers beyond 2^53 in size may be rounded to the nearest double.
            return static_cast<double>(node.get<std::int64_t>());
        case Tree::value_t::number_unsigned:
            return static_cast<double>(node.get<std::uint64_t>());
        case Tree::value_t::number_float:
            return node.get<double>();
        case Tree::value_t::boolean:
            return node.get<bool>() ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

bool asBool(const Tree& node) {
    switch (node.type()) {
        case Tree::value_t::boolean:
            return node.get<bool>();
        case Tree::value_t::number_integer:
            return node.get<std::int64_t>() != 0;
        case Tree::value_t::number_unsigned:
            return node.get<std::uint64_t>() != 0;
        case Tree::value_t::number_float:
            return node.get<double>() != 0.0;
        case Tree::value_t::string: {
            const auto lower = lowerASCII(*node.get_ptr<const Tree::string_t*>());
            // Strings match by word, not by numeric value: "YES" and "1" are true, but "2" is
            // false although the number 2 is true.
            return lower == "true" || lower == "1" || lower == "yes";
        }
        default:
            return false;
    }
}

}  // namespace kit::json_numbers
