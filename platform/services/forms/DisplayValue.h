#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace kit {

// The text a row shows for its value when nothing else is set: the text itself, a number in Latin decimal
// digits, nothing for other types.
template <class T>
std::function<std::optional<std::string>(const std::optional<T>&)> defaultDisplayValue() {
    if constexpr (std::is_same_v<T, std::string>) {
        return [](const std::optional<T>& value) { return value; };
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return [](const std::optional<T>& value) -> std::optional<std::string> {
            if (!value) return std::nullopt;
            return std::to_string(*value);
        };
    } else {
        return {};
    }
}

}  // namespace kit
