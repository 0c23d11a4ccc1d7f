#pragma once

#include "uikit/Geometry.h"

namespace kit {

// The heights of the platform's bars, in points.
struct UIBarMetrics {
    static constexpr CGFloat statusBarHeight = 20;
    static constexpr CGFloat navigationBarHeight = 44;
    static constexpr CGFloat tabBarHeight = 49;
};

// The one screen: 375 x 667 points at scale 2 unless a test or the host sets another size.
class UIScreen {
  public:
    static UIScreen& main();

    CGRect bounds() const { return bounds_; }
    // Sizes only: the origin stays at zero.
    void setBounds(const CGSize& size);
    CGFloat scale() const { return scale_; }
    void setScale(CGFloat scale) { scale_ = scale; }

    static constexpr CGSize defaultSize{375, 667};

  private:
    UIScreen() = default;

    CGRect bounds_{CGPoint{}, defaultSize};
    CGFloat scale_ = 2;
};

}  // namespace kit
