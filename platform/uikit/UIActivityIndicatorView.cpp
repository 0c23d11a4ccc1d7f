/*
 * Keeps a spinner's animating flag, its hides-when-stopped flag and the view's hidden state in
 * step. Starting and stopping touch the hidden state only while hiding is on, and the style
 * supplies both the natural size and the default colour.
 */
#include "uikit/UIActivityIndicatorView.h"

#include "uikit/DescribeText.h"

namespace kit {

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{0, 0, side(style), side(style)}), style_(style), color_(styleColor(style)) {
    // A new spinner is stopped and hides when stopped, so it has to begin hidden; the other
    // constructors do the same.
    setHidden(true);
}

UIActivityIndicatorView::UIActivityIndicatorView(const CGRect& frame) : UIView(frame) {
    setHidden(true);
}

UIActivityIndicatorView::UIActivityIndicatorView(const Coder& coder) : UIView(coder) {
    setHidden(true);
}

CGFloat UIActivityIndicatorView::side(UIActivityIndicatorViewStyle style) {
    return style == UIActivityIndicatorViewStyle::whiteLarge ? 37 : 20;
}

UIColor UIActivityIndicatorView::styleColor(UIActivityIndicatorViewStyle style) {
    return style == UIActivityIndicatorViewStyle::gray ? UIColor::gray() : UIColor::white();
}

// Replaces a colour set earlier through setColor, so a custom colour has to be set after the
// style.
void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) {
    style_ = style;
    color_ = styleColor(style);
}

// No colour means going back to that of the current style.
void UIActivityIndicatorView::setColor(std::optional<UIColor> color) {
    color_ = color ? *color : styleColor(style_);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, just the flag changes and the next stop acts on it. When stopped, passing
    // false shows the spinner at once.
    if (!animating_) setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    return {side(style_), side(style_)};
}

std::string UIActivityIndicatorView::describeContent() const {
    std::string line = animating_ ? "animating" : "stopped";
    appendPart(line, "color=" + color_.hexText());
    return line;
}

}  // namespace kit
