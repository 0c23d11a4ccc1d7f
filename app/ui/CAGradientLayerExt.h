#pragma once

#include <memory>
#include <vector>

#include "uikit/CAGradientLayer.h"
#include "uikit/UIImage.h"

// Vertical gradients as layers and images.
namespace app::CAGradientLayerExt {

// A gradient layer over the frame, from the first colour at the top to the last at the bottom.
std::shared_ptr<kit::CAGradientLayer> initWithFrame(const kit::CGRect& frame,
                                                    const std::vector<kit::UIColor>& colors);
// The layer rendered into an image of its bounds size at scale 1; none when no context could be made
// (an empty or oversized layer).
std::shared_ptr<kit::UIImage> creatGradientImage(const kit::CAGradientLayer& layer);

}  // namespace app::CAGradientLayerExt
