#pragma once

#include "uikit/Geometry.h"
#include "uikit/NSParagraphStyle.h"

namespace kit {

// The region a text view lays its text into. The padding is kept at each end of every line.
struct NSTextContainer {
    CGFloat lineFragmentPadding = 5;
    int maximumNumberOfLines = 0;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
};

}  // namespace kit
