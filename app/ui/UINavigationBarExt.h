#pragma once

#include <vector>

#include "uikit/UIColor.h"
#include "uikit/UINavigationBar.h"

namespace app::UINavigationBarExt {

// A vertical gradient of the colours as the bar's background image, over the bar's bounds made taller by
// `height` (by 20 when height is 0), for the default metrics.
void setGradientBackgroundWithColors(kit::UINavigationBar& bar, const std::vector<kit::UIColor>& colors,
                                     kit::CGFloat height);

}  // namespace app::UINavigationBarExt
