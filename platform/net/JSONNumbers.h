#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "net/IndexedMap.h"

// The scalar conversions of kit::JSON, kept apart so they read as one table.
namespace kit::json_numbers {

using Tree = nlohmann::basic_json<IndexedMap>;

std::string asText(const Tree& node);
std::int64_t asInteger(const Tree& node);
double asDouble(const Tree& node);
bool asBool(const Tree& node);

// A whole-text decimal number ("12", "-3.5", "+1e3"); none for anything else, blanks included.
std::optional<double> parseDecimal(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);
// Digits only, for list indexes in dotted paths.
std::optional<std::size_t> parseIndex(std::string_view text);

}  // namespace kit::json_numbers
