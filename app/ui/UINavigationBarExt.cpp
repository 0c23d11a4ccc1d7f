/*
 * Renders a gradient layer to an image sized from the bar's bounds at the time of the call.
 */
#include "ui/UINavigationBarExt.h"

#include "ui/CAGradientLayerExt.h"

namespace app::UINavigationBarExt {

namespace {
constexpr kit::CGFloat kStatusBarExtra = 20;
}  // namespace

void setGradientBackgroundWithColors(kit::UINavigationBar& bar, const std::vector<kit::UIColor>& colors,
                                     kit::CGFloat height) {
    kit::CGRect frame = bar.bounds();
    // Only the copied frame grows: a bar 44 high gives an image 64 high for height 0, and 54 for
    // height 10.
    frame.size.height += height == 0 ? kStatusBarExtra : height;
    const auto layer = CAGradientLayerExt::initWithFrame(frame, colors);
    bar.setBackgroundImage(CAGradientLayerExt::creatGradientImage(*layer),
                           kit::UIBarMetricsKind::defaultMetrics);
}

}  // namespace app::UINavigationBarExt
