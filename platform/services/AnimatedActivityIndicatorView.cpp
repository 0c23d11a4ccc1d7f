/*
 * Stores the indicator's settings, with an omitted padding kept as defaultPadding, and describes
 * the type, the colour and, while it runs, the word "animating"; the padding is not part of that
 * text.
 */
#include "services/AnimatedActivityIndicatorView.h"

namespace kit {

AnimatedActivityIndicatorView::AnimatedActivityIndicatorView(const CGRect& frame, int type,
                                                             const UIColor& color,
                                                             std::optional<CGFloat> padding)
    : UIView(frame), type_(type), color_(color), padding_(padding.value_or(defaultPadding)) {}

std::string AnimatedActivityIndicatorView::describeContent() const {
    return "type=" + std::to_string(type_) + " color=" + color_.hexText() + (animating_ ? " animating" : "");
}

}  // namespace kit
