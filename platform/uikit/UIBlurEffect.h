#pragma once

namespace kit {

// What a visual-effect view shows over the content behind it.
class UIVisualEffect {
  public:
    virtual ~UIVisualEffect() = default;
};

enum class UIBlurEffectStyle {
    extraLight = 0,
    light = 1,
    dark = 2,
    extraDark = 3,
    regular = 4,
    prominent = 5
};

class UIBlurEffect : public UIVisualEffect {
  public:
    explicit UIBlurEffect(UIBlurEffectStyle style) : style_(style) {}
    UIBlurEffectStyle style() const { return style_; }

  private:
    UIBlurEffectStyle style_;
};

}  // namespace kit
