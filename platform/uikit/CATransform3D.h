#pragma once

#include "uikit/Geometry.h"

namespace kit {

// A layer's 4×4 transform, row-vector convention: a point (x, y, z, 1) times the matrix. Only its affine
// part takes part in geometry and drawing; depth is recorded.
struct CATransform3D {
    CGFloat m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    CGFloat m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    CGFloat m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    CGFloat m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static constexpr CATransform3D identity() { return {}; }
    static constexpr CATransform3D scale(CGFloat sx, CGFloat sy, CGFloat sz) {
        CATransform3D t;
        t.m11 = sx;
        t.m22 = sy;
        t.m33 = sz;
        return t;
    }
    static constexpr CATransform3D translation(CGFloat tx, CGFloat ty, CGFloat tz) {
        CATransform3D t;
        t.m41 = tx;
        t.m42 = ty;
        t.m43 = tz;
        return t;
    }
    static constexpr CATransform3D fromAffine(const CGAffineTransform& a) {
        CATransform3D t;
        t.m11 = a.a;
        t.m12 = a.b;
        t.m21 = a.c;
        t.m22 = a.d;
        t.m41 = a.tx;
        t.m42 = a.ty;
        return t;
    }

    bool isIdentity() const { return *this == identity(); }
    bool isAffine() const {
        return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 && m34 == 0 &&
               m43 == 0 && m44 == 1;
    }
    // The part that acts on x and y.
    CGAffineTransform affine() const { return {m11, m12, m21, m22, m41, m42}; }

    bool operator==(const CATransform3D&) const = default;
};

}  // namespace kit
