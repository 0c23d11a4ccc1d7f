#pragma once

#include <optional>

#include "uikit/UIControl.h"

namespace kit {

// A value between a minimum and a maximum. Every set keeps the value inside the range; a range set around
// the value pulls the value in.
class UISlider : public UIControl {
  public:
    UISlider();
    explicit UISlider(const CGRect& frame);
    explicit UISlider(const Coder& coder);

    float value() const { return value_; }
    // Code setting the value sends no event.
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    // A minimum above the maximum raises the maximum to it.
    void setMinimumValue(float minimum);
    float maximumValue() const { return maximum_; }
    // A maximum below the minimum lowers the minimum to it.
    void setMaximumValue(float maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const std::optional<UIColor>& minimumTrackTintColor() const { return minimumTrack_; }
    void setMinimumTrackTintColor(std::optional<UIColor> color) { minimumTrack_ = color; }
    const std::optional<UIColor>& maximumTrackTintColor() const { return maximumTrack_; }
    void setMaximumTrackTintColor(std::optional<UIColor> color) { maximumTrack_ = color; }
    const std::optional<UIColor>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<UIColor> color) { thumbTint_ = color; }

    // A finger moves the thumb to the value (clamped); a change sends value changed. Gives the reason when
    // refused.
    [[nodiscard]] std::optional<std::string> simulateSlide(float value);

  protected:
    std::string describeContent() const override;

  private:
    float clamped(float value) const;

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    bool continuous_ = true;
    std::optional<UIColor> minimumTrack_;
    std::optional<UIColor> maximumTrack_;
    std::optional<UIColor> thumbTint_;
};

}  // namespace kit
