#pragma once

#include <optional>

#include "uikit/Geometry.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIView.h"

namespace kit {

// Where each segment puts its title and its image; the first is titles only.
enum class SegmentStyle { text, image, imageOverText, textOverImage, imageBeforeText, imageAfterText };

enum class SegmentScrolling { off, on };
enum class SegmentIndicatorPlacement { below, above };
// Where the horizontal separator runs: kind 1 is along the top edge, kind 2 along the bottom.
enum class SegmentSeparatorKind { none = 0, top = 1, bottom = 2 };

// How one state of a segment looks.
struct SegmentStateLook {
    UIColor background = UIColor::white();
    std::optional<UIFont> font;
    UIColor titleColor = UIColor::black();
};

// Everything the segmented control draws from besides its items.
struct SegmentedControlOptions {
    UIColor background = UIColor::white();
    // How many segments share the control's width; more scroll when scrolling is on.
    int visibleItems = 3;
    SegmentScrolling scrolling = SegmentScrolling::off;

    SegmentIndicatorPlacement indicatorPlacement = SegmentIndicatorPlacement::below;
    // Of the segment's width.
    CGFloat indicatorWidthRatio = 1;
    CGFloat indicatorHeight = 2;
    UIColor indicatorColor = UIColor::black();

    SegmentSeparatorKind horizontalSeparator = SegmentSeparatorKind::none;
    CGFloat horizontalSeparatorHeight = 1;
    UIColor horizontalSeparatorColor = UIColor::lightGray();

    // Of the control's height; 0 draws no vertical separators.
    CGFloat verticalSeparatorHeightRatio = 0;
    UIColor verticalSeparatorColor = UIColor::lightGray();

    UIViewContentMode imageContentMode = UIViewContentMode::center;
    NSTextAlignment labelAlignment = NSTextAlignment::center;
    int numberOfLines = 1;

    SegmentStateLook normal;
    SegmentStateLook selected;
    SegmentStateLook highlighted;

    double animationDuration = 0.3;
};

}  // namespace kit
