#pragma once

#include <optional>
#include <vector>

#include "uikit/CALayer.h"

namespace kit {

// A layer filled with a linear gradient. Start and end points are in unit coordinates of the bounds, (0, 0)
// the top left; by default the gradient runs from the top middle to the bottom middle.
class CAGradientLayer : public CALayer {
  public:
    const std::vector<UIColor>& colors() const { return colors_; }
    void setColors(std::vector<UIColor> colors) { colors_ = std::move(colors); }
    // None spreads the colours evenly.
    const std::optional<std::vector<CGFloat>>& locations() const { return locations_; }
    void setLocations(std::optional<std::vector<CGFloat>> locations) { locations_ = std::move(locations); }
    const CGPoint& startPoint() const { return startPoint_; }
    void setStartPoint(const CGPoint& point) { startPoint_ = point; }
    const CGPoint& endPoint() const { return endPoint_; }
    void setEndPoint(const CGPoint& point) { endPoint_ = point; }

  protected:
    void drawContent(CGContext& context) const override;

  private:
    std::vector<UIColor> colors_;
    std::optional<std::vector<CGFloat>> locations_;
    CGPoint startPoint_{0.5, 0};
    CGPoint endPoint_{0.5, 1};
};

}  // namespace kit
