#pragma once

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace kit {

enum class UIActivityIndicatorViewStyle { whiteLarge = 0, white = 1, gray = 2 };

// A spinner. While it hides when stopped (the default), it is hidden whenever it is not animating.
class UIActivityIndicatorView : public UIView {
  public:
    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::white);
    explicit UIActivityIndicatorView(const CGRect& frame);
    explicit UIActivityIndicatorView(const Coder& coder);

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Also sets the style's colour; the frame stays as code set it, only the natural size follows.
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    const UIColor& color() const { return color_; }
    void setColor(std::optional<UIColor> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    CGSize intrinsicContentSize() const override;

  protected:
    std::string describeContent() const override;

  private:
    static CGFloat side(UIActivityIndicatorViewStyle style);
    static UIColor styleColor(UIActivityIndicatorViewStyle style);

    UIActivityIndicatorViewStyle style_ = UIActivityIndicatorViewStyle::white;
    UIColor color_ = UIColor::white();
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace kit
