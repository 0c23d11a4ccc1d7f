#pragma once

#include <cstdint>
#include <string>

#include "uikit/Geometry.h"

namespace kit {

// Corners of a rectangle, as bits.
struct UIRectCorner {
    static constexpr std::uint32_t topLeft = 1;
    static constexpr std::uint32_t topRight = 2;
    static constexpr std::uint32_t bottomLeft = 4;
    static constexpr std::uint32_t bottomRight = 8;
    static constexpr std::uint32_t allCorners = ~0u;
};

// A path kept as the shape it was made from, so tests can read it back and drawing can fill it.
class UIBezierPath {
  public:
    enum class Shape { empty, rect, roundedRect, oval };

    UIBezierPath() = default;
    static UIBezierPath rect(const CGRect& rect);
    static UIBezierPath roundedRect(const CGRect& rect, CGFloat cornerRadius);
    static UIBezierPath roundedRect(const CGRect& rect, std::uint32_t corners, CGSize cornerRadii);
    // The ellipse inscribed in the rectangle.
    static UIBezierPath ovalIn(const CGRect& rect);

    Shape shape() const { return shape_; }
    // The rectangle the path was made from (standardised); null for the empty path.
    CGRect bounds() const;
    std::uint32_t roundedCorners() const { return corners_; }
    // As asked for; drawing limits each radius to half the side it lies on.
    CGSize cornerRadii() const { return radii_; }
    bool isEmpty() const { return shape_ == Shape::empty; }

    // Whether the point lies inside the filled shape.
    bool contains(const CGPoint& point) const;

    std::string describe() const;
    bool operator==(const UIBezierPath&) const = default;

  private:
    Shape shape_ = Shape::empty;
    CGRect rect_;
    std::uint32_t corners_ = 0;
    CGSize radii_;
};

}  // namespace kit
