/*
 * Keeps a float value inside a range. The value setter, both bound setters and the simulated slide
 * pass the value through clamped(), and a bound that crosses the other pushes it along. Only the
 * slide sends value changed.
 */
#include "uikit/UISlider.h"

#include <algorithm>
#include <cmath>

#include "uikit/DescribeText.h"

namespace kit {

UISlider::UISlider() : UISlider(CGRect::zero()) {}

UISlider::UISlider(const CGRect& frame) : UIControl(frame) {}

UISlider::UISlider(const Coder& coder) : UIControl(coder) {}

float UISlider::clamped(float value) const {
    // A value that is not a number stays where the slider is.
    if (std::isnan(value)) return value_;
    // std::clamp requires minimum_ <= maximum_, which both bound setters restore before calling
    // this.
    return std::clamp(value, minimum_, maximum_);
}

void UISlider::setValue(float value, bool) {
    value_ = clamped(value);
}

void UISlider::setMinimumValue(float minimum) {
    if (std::isnan(minimum)) return;
    minimum_ = minimum;
    // In the range 0..1, a minimum of 5 gives 5..5 and pulls the value to 5.
    maximum_ = std::max(maximum_, minimum_);
    value_ = clamped(value_);
}

void UISlider::setMaximumValue(float maximum) {
    if (std::isnan(maximum)) return;
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    value_ = clamped(value_);
}

std::optional<std::string> UISlider::simulateSlide(float value) {
    if (auto refusal = touchRefusal()) return refusal;
    float next = clamped(value);
    // Compared after clamping, so sliding to 3 when already at a maximum of 1 sends nothing.
    if (next == value_) return std::nullopt;
    value_ = next;
    sendActions(UIControlEvents::valueChanged);
    return std::nullopt;
}

std::string UISlider::describeContent() const {
    std::string line = "value=" + kit::describe(value_) + " range=" + kit::describe(minimum_) + ".." +
                       kit::describe(maximum_);
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
