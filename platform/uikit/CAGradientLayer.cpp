#include "uikit/CAGradientLayer.h"

namespace kit {

void CAGradientLayer::drawContent(CGContext& context) const {
    if (colors_.empty()) return;
    const CGRect& b = bounds();
    auto toBounds = [&b](const CGPoint& unit) {
        return CGPoint{b.origin.x + unit.x * b.size.width, b.origin.y + unit.y * b.size.height};
    };
    std::vector<CGFloat> locations;
    // Locations that do not pair with the colours are ignored, as if none were given.
    if (locations_ && locations_->size() == colors_.size()) locations = *locations_;
    context.saveGState();
    context.clip(b);
    context.drawLinearGradient(colors_, locations, toBounds(startPoint_), toBounds(endPoint_));
    context.restoreGState();
}

}  // namespace kit
