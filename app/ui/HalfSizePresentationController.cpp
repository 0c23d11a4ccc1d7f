/*
 * Presents a screen over the lower half of its container, at full width.
 */
#include "ui/HalfSizePresentationController.h"

#include "uikit/UIView.h"

namespace app {

HalfSizePresentationController::HalfSizePresentationController(
    const std::shared_ptr<kit::UIViewController>& presented,
    const std::shared_ptr<kit::UIViewController>& presenting)
    : kit::UIPresentationController(presented, presenting) {}

kit::CGRect HalfSizePresentationController::frameOfPresentedViewInContainerView() const {
    auto container = containerView();
    // Without a container there is nothing to measure, so the frame is empty.
    if (!container) return kit::CGRect::zero();
    auto bounds = container->bounds();
    kit::CGFloat half = bounds.size.height / 2;
    // A container of 320 by 568 gives {0, 284, 320, 284}.
    return kit::CGRect{0, half, bounds.size.width, half};
}

}  // namespace app
