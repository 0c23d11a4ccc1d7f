#pragma once

#include <string>
#include <vector>

#include "uikit/Geometry.h"

namespace kit {

// The underlying graphics colour: its colour space and raw components, alpha last.
struct CGColor {
    enum class Space { rgb, gray };
    Space space = Space::rgb;
    std::vector<CGFloat> components;

    bool operator==(const CGColor&) const = default;
};

// A colour value. Components are unclamped doubles: darkening may push them below zero, and drawing clamps
// them. The platform's greys (white, black, clear, the grays) live in a grey space with two components;
// they still answer getRed().
class UIColor {
  public:
    constexpr UIColor() = default;  // clear
    constexpr UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : space_(CGColor::Space::rgb), r_(red), g_(green), b_(blue), a_(alpha) {}
    static constexpr UIColor withWhite(CGFloat white, CGFloat alpha) {
        UIColor color;
        color.space_ = CGColor::Space::gray;
        color.r_ = color.g_ = color.b_ = white;
        color.a_ = alpha;
        return color;
    }

    static constexpr UIColor white() { return withWhite(1, 1); }
    static constexpr UIColor black() { return withWhite(0, 1); }
    static constexpr UIColor clear() { return withWhite(0, 0); }
    static constexpr UIColor lightGray() { return withWhite(2.0 / 3.0, 1); }
    static constexpr UIColor gray() { return withWhite(0.5, 1); }
    static constexpr UIColor darkGray() { return withWhite(1.0 / 3.0, 1); }
    static constexpr UIColor red() { return {1, 0, 0, 1}; }
    static constexpr UIColor green() { return {0, 1, 0, 1}; }
    static constexpr UIColor blue() { return {0, 0, 1, 1}; }
    // The tint a view has when nothing above it sets one.
    static constexpr UIColor systemBlue() { return {0, 122.0 / 255.0, 1, 1}; }

    UIColor withAlphaComponent(CGFloat alpha) const;
    // Writes the RGB view of the colour; false when the colour has none (every colour here has one). Any
    // pointer may be null.
    bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    CGColor cgColor() const;
    CGFloat redComponent() const { return r_; }
    CGFloat greenComponent() const { return g_; }
    CGFloat blueComponent() const { return b_; }
    CGFloat alpha() const { return a_; }

    // Same RGBA, whatever the space, within `tolerance` per component.
    bool isClose(const UIColor& other, CGFloat tolerance = 0.5 / 255.0) const;
    // Same RGBA, whatever the space.
    bool operator==(const UIColor& other) const { return isClose(other, 1e-9); }

    // "#RRGGBBAA" of the clamped components, for dumps.
    std::string hexText() const;

  private:
    CGColor::Space space_ = CGColor::Space::gray;
    CGFloat r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};

}  // namespace kit
