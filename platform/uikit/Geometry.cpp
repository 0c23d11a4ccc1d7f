/*
 * Rectangle and affine transform arithmetic, plus short text forms of the values. Rectangles may
 * carry negative sizes, so the calculations mostly go through minX(), maxX() and their like, which
 * give the true edges either way. A null rectangle, marked by an infinite origin, stands for "no
 * area" and is checked before arithmetic that would spread the infinity. Transforms treat points
 * as row vectors, so in a product the left one acts first.
 */
#include "uikit/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kit {

CGRect CGRect::null() {
    constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
    return {inf, inf, 0, 0};
}

CGFloat CGRect::minX() const {
    // With a negative width the origin is the right edge: x = 10 and width -4 span 6 to 10.
    return std::min(origin.x, origin.x + size.width);
}
CGFloat CGRect::midX() const {
    return origin.x + size.width / 2;
}
CGFloat CGRect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
CGFloat CGRect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
CGFloat CGRect::midY() const {
    return origin.y + size.height / 2;
}
CGFloat CGRect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
CGFloat CGRect::width() const {
    return std::abs(size.width);
}
CGFloat CGRect::height() const {
    return std::abs(size.height);
}

bool CGRect::isNull() const {
    return std::isinf(origin.x) || std::isinf(origin.y);
}

bool CGRect::isEmpty() const {
    // Null rectangles are empty, but an empty one need not be null: zero width at a finite origin
    // still has a place.
    return isNull() || size.width == 0 || size.height == 0;
}

CGRect CGRect::standardized() const {
    if (isNull()) return *this;
    return {minX(), minY(), width(), height()};
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return *this;
    CGRect r = standardized();
    CGRect result{r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
    // Insets that overshoot give null, while a size of exactly 0 is kept: a width of 10 survives
    // dx = 5 but not dx = 6.
    if (result.size.width < 0 || result.size.height < 0) return null();
    return result;
}

CGRect CGRect::inset(const UIEdgeInsets& e) const {
    // Works on the raw origin and size, without standardizing; insets larger than the rectangle
    // leave a negative size.
    return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
            size.height - e.top - e.bottom};
}

CGRect CGRect::offsetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return *this;
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

CGRect CGRect::intersection(const CGRect& other) const {
    if (isNull() || other.isNull()) return null();
    // Rectangles that merely share an edge count as apart, so they yield null and intersects() is
    // false for them.
    if (maxX() <= other.minX() || other.maxX() <= minX() || maxY() <= other.minY() ||
        other.maxY() <= minY()) {
        return null();
    }
    CGFloat x0 = std::max(minX(), other.minX());
    CGFloat y0 = std::max(minY(), other.minY());
    CGFloat x1 = std::min(maxX(), other.maxX());
    CGFloat y1 = std::min(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool CGRect::intersects(const CGRect& other) const {
    return !intersection(other).isNull();
}

CGRect CGRect::unionWith(const CGRect& other) const {
    // Null adds nothing to a union, whereas an empty rectangle with a finite origin still
    // stretches it.
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    CGFloat x0 = std::min(minX(), other.minX());
    CGFloat y0 = std::min(minY(), other.minY());
    CGFloat x1 = std::max(maxX(), other.maxX());
    CGFloat y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool CGRect::contains(const CGPoint& p) const {
    if (isNull()) return false;
    // The minimum edges are inside and the maximum edges outside, so of two rectangles side by
    // side only one claims a point on the shared edge.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool CGRect::contains(const CGRect& other) const {
    if (isNull() || other.isNull()) return false;
    // Here all edges are inclusive, so a rectangle that is not null contains itself.
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

CGAffineTransform CGAffineTransform::rotation(CGFloat radians) {
    CGFloat c = std::cos(radians);
    CGFloat s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// This transform acts first, then n. Scaling by 2 and then translating by 10 takes x = 1 to 12;
// the other order takes it to 22.
CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& n) const {
    return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
            c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

CGAffineTransform CGAffineTransform::scaledBy(CGFloat sx, CGFloat sy) const {
    // The scale acts before this transform, the reverse of calling concatenating() on it.
    return scale(sx, sy).concatenating(*this);
}

CGAffineTransform CGAffineTransform::translatedBy(CGFloat x, CGFloat y) const {
    return translation(x, y).concatenating(*this);
}

CGAffineTransform CGAffineTransform::inverted() const {
    CGFloat det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity and no error.
    if (det == 0 || !std::isfinite(det)) return identity();
    CGFloat ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone by passing it through the inverse linear part and negating it.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

CGPoint CGAffineTransform::apply(const CGPoint& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

CGSize CGAffineTransform::apply(const CGSize& s) const {
    // A size has no position, so the translation is left out, and a rotation can make the results
    // negative.
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

CGRect CGAffineTransform::apply(const CGRect& rect) const {
    if (rect.isNull()) return rect;
    CGRect r = rect.standardized();
    // All four corners are needed because rotation or skew can make any of them the extreme. The
    // result is the upright box around them: a unit square turned by 45 degrees gives one about
    // 1.41 wide.
    CGPoint corners[] = {apply(CGPoint{r.minX(), r.minY()}), apply(CGPoint{r.maxX(), r.minY()}),
                         apply(CGPoint{r.minX(), r.maxY()}), apply(CGPoint{r.maxX(), r.maxY()})};
    CGFloat x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string describe(CGFloat value) {
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::isnan(value)) return "nan";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Stripping zeros stops at the point, so 100.00 becomes "100." and then "100", and 1.50
    // becomes "1.5".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // Small negatives round to zero but keep their sign: -0.001 prints as "-0.00" and is cut to
    // "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string describe(const CGPoint& p) {
    return "(" + describe(p.x) + ", " + describe(p.y) + ")";
}

std::string describe(const CGSize& s) {
    return "(" + describe(s.width) + " x " + describe(s.height) + ")";
}

std::string describe(const CGRect& r) {
    if (r.isNull()) return "(null)";
    return "(" + describe(r.origin.x) + ", " + describe(r.origin.y) + ", " + describe(r.size.width) + ", " +
           describe(r.size.height) + ")";
}

}  // namespace kit
