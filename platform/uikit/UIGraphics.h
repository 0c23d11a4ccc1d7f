#pragma once

#include <memory>

#include "uikit/CGContext.h"
#include "uikit/Geometry.h"
#include "uikit/UIImage.h"

// The image-context stack the app draws through: begin a context, draw into the current one, take its image,
// end it. Contexts nest; the stack is emptied at the test reset.
namespace kit {

// The main screen's scale, used when a context is begun with scale 0.
inline constexpr CGFloat kMainScreenScale = 2;
// Larger bitmaps are refused: the context is not begun, as for an empty size.
inline constexpr int kMaxContextSide = 4096;

// A size with no area, or too large, begins an empty entry: until its matching end there is no current
// context and no image, and the contexts below stay untouched.
// Every context starts transparent; `opaque` is accepted for the callers' sake.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
void UIGraphicsBeginImageContext(CGSize size);
// None when no context is open.
std::shared_ptr<CGContext> UIGraphicsGetCurrentContext();
// The current context's pixels at its scale; none when no context is open.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

}  // namespace kit
