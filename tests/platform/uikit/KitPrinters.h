/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they must stay in the
 * namespace of the types they print and be included by the tests that compare those types.
 */
#pragma once

#include <ostream>

#include "uikit/Geometry.h"
#include "uikit/UIColor.h"

// Readable failure messages for the geometry and colour values.
namespace kit {

inline void PrintTo(const CGPoint& value, std::ostream* out) {
    *out << describe(value);
}
inline void PrintTo(const CGSize& value, std::ostream* out) {
    *out << describe(value);
}
inline void PrintTo(const CGRect& value, std::ostream* out) {
    *out << describe(value);
}
inline void PrintTo(const UIColor& value, std::ostream* out) {
    *out << "UIColor(" << value.redComponent() << ", " << value.greenComponent() << ", "
         << value.blueComponent() << ", " << value.alpha() << ")";
}

}  // namespace kit
