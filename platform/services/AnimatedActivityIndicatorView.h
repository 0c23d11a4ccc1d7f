#pragma once

#include <optional>

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace kit {

// The animated indicator of the activity-indicator package: made from a frame, a style number, a colour and
// an optional inner margin; it only starts and stops. There is nothing to draw headless, so it records its
// state for dumps and tests.
class AnimatedActivityIndicatorView : public UIView {
  public:
    AnimatedActivityIndicatorView(const CGRect& frame, int type, const UIColor& color,
                                  std::optional<CGFloat> padding = std::nullopt);

    int type() const { return type_; }
    const UIColor& color() const { return color_; }
    CGFloat padding() const { return padding_; }
    bool isAnimating() const { return animating_; }
    void startAnimating() { animating_ = true; }
    void stopAnimating() { animating_ = false; }

    static constexpr CGFloat defaultPadding = 0;

  protected:
    std::string describeContent() const override;

  private:
    int type_;
    UIColor color_;
    CGFloat padding_;
    bool animating_ = false;
};

}  // namespace kit
