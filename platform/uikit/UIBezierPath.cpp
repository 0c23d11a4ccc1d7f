/*
 * Represents a path as a shape tag with a standardised rectangle, plus corner bits and radii for
 * rounded rectangles. The factories fill these in, and the queries switch on the tag, so point
 * tests are plain arithmetic with no curve flattening.
 */
#include "uikit/UIBezierPath.h"

#include <algorithm>

namespace kit {

namespace {

// Whether p lies outside the quarter ellipse that rounds the corner whose centre is `centre`, on the side
// away from the rectangle's middle.
bool outsideCorner(const CGPoint& p, const CGPoint& centre, CGFloat rx, CGFloat ry, bool left, bool top) {
    bool beyondX = left ? p.x < centre.x : p.x > centre.x;
    bool beyondY = top ? p.y < centre.y : p.y > centre.y;
    // The curve matters only where the point is past the centre on both axes; elsewhere the
    // straight edges decide.
    if (!beyondX || !beyondY) return false;
    // Dividing by the radii turns the ellipse into a unit circle. With centre (10,10) and radii
    // 10, the point (2,2) gives 0.64 + 0.64 = 1.28, outside, while (4,4) gives 0.72, inside.
    CGFloat dx = (p.x - centre.x) / rx;
    CGFloat dy = (p.y - centre.y) / ry;
    return dx * dx + dy * dy > 1;
}

}  // namespace

UIBezierPath UIBezierPath::rect(const CGRect& rect) {
    UIBezierPath path;
    path.shape_ = Shape::rect;
    // Standardising turns negative sides into positive ones, so the tests in contains can rely on
    // minX being the left edge.
    path.rect_ = rect.standardized();
    return path;
}

UIBezierPath UIBezierPath::roundedRect(const CGRect& rect, CGFloat cornerRadius) {
    return roundedRect(rect, UIRectCorner::allCorners, {cornerRadius, cornerRadius});
}

UIBezierPath UIBezierPath::roundedRect(const CGRect& rect, std::uint32_t corners, CGSize cornerRadii) {
    UIBezierPath path;
    path.shape_ = Shape::roundedRect;
    path.rect_ = rect.standardized();
    path.corners_ = corners;
    path.radii_ = cornerRadii;
    return path;
}

UIBezierPath UIBezierPath::ovalIn(const CGRect& rect) {
    UIBezierPath path;
    path.shape_ = Shape::oval;
    path.rect_ = rect.standardized();
    return path;
}

CGRect UIBezierPath::bounds() const {
    // The null rectangle sets the empty path apart from a path made from a zero-sized rectangle.
    return shape_ == Shape::empty ? CGRect::null() : rect_;
}

bool UIBezierPath::contains(const CGPoint& p) const {
    switch (shape_) {
        case Shape::empty:
            return false;
        case Shape::rect:
            return rect_.contains(p);
        case Shape::oval: {
            // A side of zero would make the divisions below divide by zero.
            if (rect_.isEmpty()) return false;
            CGFloat dx = (p.x - rect_.midX()) / (rect_.width() / 2);
            CGFloat dy = (p.y - rect_.midY()) / (rect_.height() / 2);
            return dx * dx + dy * dy <= 1;
        }
        case Shape::roundedRect:
            break;
    }
    if (!rect_.contains(p)) return false;
    // A radius may take at most half its side, so opposite corners never overlap. Radii of 30 in a
    // 100 by 40 rectangle become 30 across and 20 down.
    CGFloat rx = std::clamp(radii_.width, 0.0, rect_.width() / 2);
    CGFloat ry = std::clamp(radii_.height, 0.0, rect_.height() / 2);
    // Without a radius on both axes the corners are square, and outsideCorner would divide by
    // zero.
    if (rx <= 0 || ry <= 0) return true;
    struct Corner {
        std::uint32_t bit;
        bool left;
        bool top;
    };
    constexpr Corner kCorners[] = {{UIRectCorner::topLeft, true, true},
                                   {UIRectCorner::topRight, false, true},
                                   {UIRectCorner::bottomLeft, true, false},
                                   {UIRectCorner::bottomRight, false, false}};
    for (const auto& corner : kCorners) {
        // A corner whose bit is not set stays square, so being inside the rectangle is enough
        // there.
        if (!(corners_ & corner.bit)) continue;
        CGPoint centre{corner.left ? rect_.minX() + rx : rect_.maxX() - rx,
                       corner.top ? rect_.minY() + ry : rect_.maxY() - ry};
        if (outsideCorner(p, centre, rx, ry, corner.left, corner.top)) return false;
    }
    return true;
}

std::string UIBezierPath::describe() const {
    switch (shape_) {
        case Shape::empty:
            return "path(empty)";
        case Shape::rect:
            return "rect" + kit::describe(rect_);
        case Shape::oval:
            return "oval" + kit::describe(rect_);
        case Shape::roundedRect:
            break;
    }
    // The mask keeps the four corner bits, so allCorners prints as 15 and not as 4294967295.
    return "roundedRect" + kit::describe(rect_) + " radii " + kit::describe(radii_) + " corners " +
           std::to_string(corners_ & 15u);
}

}  // namespace kit
