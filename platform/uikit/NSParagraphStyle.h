#pragma once

#include "uikit/Geometry.h"

namespace kit {

enum class NSTextAlignment { left = 0, center = 1, right = 2, justified = 3, natural = 4 };

enum class NSLineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

enum class NSWritingDirection { natural = -1, leftToRight = 0, rightToLeft = 1 };

// How the lines of a paragraph are laid out. A plain value: the mutable form is the same type.
struct NSParagraphStyle {
    CGFloat lineSpacing = 0;
    CGFloat paragraphSpacing = 0;
    CGFloat lineHeightMultiple = 0;
    CGFloat minimumLineHeight = 0;
    CGFloat maximumLineHeight = 0;
    CGFloat firstLineHeadIndent = 0;
    CGFloat headIndent = 0;
    CGFloat tailIndent = 0;
    NSTextAlignment alignment = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
    NSWritingDirection baseWritingDirection = NSWritingDirection::natural;

    bool operator==(const NSParagraphStyle&) const = default;
};

using NSMutableParagraphStyle = NSParagraphStyle;

}  // namespace kit
