/*
 * Translates cart button types to and from text by scanning one table, so both directions agree.
 * The match is exact: "toggle" gives a case, "Toggle" gives none.
 */
#include "core/CartButtonType.h"

#include <array>
#include <utility>

namespace app {

namespace {
constexpr std::array<std::pair<CartButtonType, std::string_view>, 4> kNames = {{
    {CartButtonType::none, "none"},
    {CartButtonType::simple_button, "simple_button"},
    {CartButtonType::toggle, "toggle"},
    {CartButtonType::keyboard, "keyboard"},
}};
}  // namespace

std::string_view rawValue(CartButtonType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    // Reached only by a value with no row in the table, such as a case added to the enum alone.
    return "";
}

template <>
std::optional<CartButtonType> fromRawValue<CartButtonType>(std::string_view text) {
    for (const auto& [value, name] : kNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace app
