/*
 * Reads loosely typed JSON values into integers, texts and flags, and holds small text and time
 * helpers. The readers that take a key go through memberOrNull(), which turns a missing key or a
 * non-object into a JSON null; the conversions then treat null like any other unsuitable value.
 */
#include "JsonRead.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace demo_shop {

namespace {

// from_chars() takes no leading plus, so one is removed first, and "+-3" is refused. The whole
// text must be used up: "12" gives 12, while "12.0" and "12x" give nothing, as does a value beyond
// 64 bits.
std::optional<std::int64_t> integerFromText(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> toInteger(const Json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum, such as 9223372036854775808, would turn
        // negative in the conversion below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // 3.0 gives 3 and 3.5 gives nothing. The range is checked before the cast because casting
        // a double that does not fit is undefined.
        const double number = value.get<double>();
        // 2^63 itself is not representable, so the bound is exclusive.
        if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2233720368547758e18 ||
            number >= 9.2233720368547758e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) return integerFromText(trimmed(value.get_ref<const std::string&>()));
    return std::nullopt;
}

// The result refers into the object or to a shared static null, so it must not outlive the object
// passed in.
const Json& memberOrNull(const Json& object, std::string_view key) {
    static const Json null;
    if (!object.is_object()) return null;
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

std::int64_t integerAt(const Json& object, std::string_view key, std::int64_t fallback) {
    return toInteger(memberOrNull(object, key)).value_or(fallback);
}

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::string();
}

std::string textAt(const Json& object, std::string_view key) {
    return textOf(memberOrNull(object, key));
}

bool flagAt(const Json& object, std::string_view key) {
    const Json& value = memberOrNull(object, key);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return value == "true" || value == "1";
    return false;
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

std::string lowerASCII(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters beyond ASCII
        // stay intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool sameTextIgnoringASCIICase(std::string_view a, std::string_view b) {
    return lowerASCII(a) == lowerASCII(b);
}

std::string currentTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    // gmtime_r() fills the caller's own buffer, whereas gmtime() shares one between threads.
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace demo_shop
