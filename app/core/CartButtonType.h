#pragma once

#include <optional>
#include <string_view>

#include "core/RawValue.h"

namespace app {

// How the shop wants the add-to-cart control to behave.
enum class CartButtonType { none, simple_button, toggle, keyboard };

// The case's own name.
std::string_view rawValue(CartButtonType type);

template <>
std::optional<CartButtonType> fromRawValue<CartButtonType>(std::string_view text);

}  // namespace app
