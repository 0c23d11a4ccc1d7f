#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/StringExt.h"

// Amounts that come as decimals (coupon discounts, wallet credit) become whole amounts by dropping the
// fraction; a value that is not finite is 0 and one beyond 64 bits stays at the nearest bound.
namespace app::CheckoutAmounts {

inline std::int64_t wholePart(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(value));
}

inline std::int64_t wholePart(std::string_view text) {
    return wholePart(StringExt::toDouble(text));
}

}  // namespace app::CheckoutAmounts
