/*
 * Fills the layer's path when both path and fill colour are set.
 */
#include "uikit/CAShapeLayer.h"

namespace kit {

void CAShapeLayer::drawContent(CGContext& context) const {
    if (!path_ || !fillColor_) return;
    context.setFillColor(*fillColor_);
    context.fill(*path_);
}

}  // namespace kit
