#pragma once

#include <compare>
#include <cstdint>
#include <string>

// Plain geometry values shared by views, layers and drawing. Coordinates are points with the origin at the
// top left and y growing downwards, as on the phone.
namespace kit {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr CGPoint zero() { return {}; }
    bool operator==(const CGPoint&) const = default;
    CGPoint operator+(const CGPoint& other) const { return {x + other.x, y + other.y}; }
    CGPoint operator-(const CGPoint& other) const { return {x - other.x, y - other.y}; }
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr CGSize zero() { return {}; }
    bool operator==(const CGSize&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    static constexpr UIEdgeInsets zero() { return {}; }
    bool operator==(const UIEdgeInsets&) const = default;
};

// A rectangle; min/max read a rectangle with a negative size as its standardised form. The null rectangle
// (what two disjoint rectangles have in common) sits at infinity and is neither inside nor touching
// anything.
struct CGRect {
    CGPoint origin;
    CGSize size;

    constexpr CGRect() = default;
    constexpr CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
        : origin{x, y}, size{width, height} {}

    static constexpr CGRect zero() { return {}; }
    static CGRect null();

    CGFloat minX() const;
    CGFloat midX() const;
    CGFloat maxX() const;
    CGFloat minY() const;
    CGFloat midY() const;
    CGFloat maxY() const;
    CGFloat width() const;
    CGFloat height() const;

    bool isNull() const;
    // Null, or zero width or height.
    bool isEmpty() const;
    CGRect standardized() const;

    // Shrinks by dx on the left and right and dy on top and bottom; too much shrinking gives null.
    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    // Moves each edge inwards by its inset; the result may have a negative size.
    CGRect inset(const UIEdgeInsets& insets) const;
    CGRect offsetBy(CGFloat dx, CGFloat dy) const;
    CGRect intersection(const CGRect& other) const;
    // True when the rectangles share an area or a zero-size rectangle lies inside the other; rectangles
    // that only touch at an edge do not intersect.
    bool intersects(const CGRect& other) const;
    CGRect unionWith(const CGRect& other) const;
    // The right and bottom edges are outside.
    bool contains(const CGPoint& point) const;
    bool contains(const CGRect& other) const;

    bool operator==(const CGRect&) const = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr CGAffineTransform identity() { return {}; }
    static constexpr CGAffineTransform scale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
    static constexpr CGAffineTransform translation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
    static CGAffineTransform rotation(CGFloat radians);
    // Mirror across the vertical axis; views flipped this way show their content right to left.
    static constexpr CGAffineTransform horizontalMirror() { return scale(-1, 1); }

    bool isIdentity() const { return *this == identity(); }
    // This transform first, then `next`.
    CGAffineTransform concatenating(const CGAffineTransform& next) const;
    CGAffineTransform scaledBy(CGFloat sx, CGFloat sy) const;
    CGAffineTransform translatedBy(CGFloat x, CGFloat y) const;
    // The identity when the transform cannot be inverted.
    CGAffineTransform inverted() const;

    CGPoint apply(const CGPoint& point) const;
    // A size is a vector: the translation does not apply.
    CGSize apply(const CGSize& size) const;
    // The bounding box of the transformed corners.
    CGRect apply(const CGRect& rect) const;

    bool operator==(const CGAffineTransform&) const = default;
};

// Edges of a rectangle, as bits.
struct UIRectEdge {
    static constexpr std::uint32_t none = 0;
    static constexpr std::uint32_t top = 1;
    static constexpr std::uint32_t left = 2;
    static constexpr std::uint32_t bottom = 4;
    static constexpr std::uint32_t right = 8;
    static constexpr std::uint32_t all = 15;
};

// A row of a table or an item of a collection in its section. Orders by section, then row.
struct IndexPath {
    int section = 0;
    int row = 0;

    static constexpr IndexPath forRow(int row, int section) { return {section, row}; }
    static constexpr IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
};

// Short texts for dumps and test messages: numbers lose trailing zeros ("12", "0.5").
std::string describe(CGFloat value);
std::string describe(const CGPoint& point);
std::string describe(const CGSize& size);
std::string describe(const CGRect& rect);

}  // namespace kit
