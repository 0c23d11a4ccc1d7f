/*
 * Derives colours and reads them out as components, a graphics colour or text; only the hex text
 * clamps.
 */
#include "uikit/UIColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

UIColor UIColor::withAlphaComponent(CGFloat alpha) const {
    UIColor color = *this;
    color.a_ = alpha;
    return color;
}

bool UIColor::getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
    if (red) *red = r_;
    if (green) *green = g_;
    if (blue) *blue = b_;
    if (alpha) *alpha = a_;
    return true;
}

CGColor UIColor::cgColor() const {
    // withWhite() gives all three channels one value, so red alone stands for the white level.
    if (space_ == CGColor::Space::gray) return {CGColor::Space::gray, {r_, a_}};
    return {CGColor::Space::rgb, {r_, g_, b_, a_}};
}

bool UIColor::isClose(const UIColor& other, CGFloat tolerance) const {
    return std::abs(r_ - other.r_) <= tolerance && std::abs(g_ - other.g_) <= tolerance &&
           std::abs(b_ - other.b_) <= tolerance && std::abs(a_ - other.a_) <= tolerance;
}

std::string UIColor::hexText() const {
    // Clamping first keeps each value within two hex digits: 0.5 gives 127.5, which rounds to 128
    // and prints as 80.
    auto byte = [](CGFloat c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r_), byte(g_), byte(b_), byte(a_));
    return buffer;
}

}  // namespace kit
