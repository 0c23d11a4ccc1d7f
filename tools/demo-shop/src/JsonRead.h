#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace demo_shop {

using Json = nlohmann::json;

// Requests come from the app or from anyone else on the loopback interface, so every read tolerates a
// missing key and a value of another kind instead of throwing.

// A JSON integer, a whole floating-point number or a decimal text ("+12", "-3") within the 64-bit range.
std::optional<std::int64_t> toInteger(const Json& value);
std::int64_t integerAt(const Json& object, std::string_view key, std::int64_t fallback = 0);
// Texts as they are, numbers as their decimal text, anything else as empty text.
std::string textOf(const Json& value);
std::string textAt(const Json& object, std::string_view key);
// The key exists and holds true (or a nonzero number, or the text "true" or "1").
bool flagAt(const Json& object, std::string_view key);
const Json& memberOrNull(const Json& object, std::string_view key);

bool isBlank(std::string_view text);
std::string trimmed(std::string_view text);
std::string lowerASCII(std::string_view text);
bool sameTextIgnoringASCIICase(std::string_view a, std::string_view b);

// "YYYY-MM-DD HH:MM:SS" in UTC, the shop's date-time form.
std::string currentTimestamp();

}  // namespace demo_shop
