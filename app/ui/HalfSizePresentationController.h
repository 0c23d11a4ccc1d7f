#pragma once

#include <memory>

#include "uikit/UIPresentationController.h"

namespace app {

// Shows a presented popup over the lower half of its container; the screen above stays visible.
class HalfSizePresentationController : public kit::UIPresentationController {
  public:
    HalfSizePresentationController(const std::shared_ptr<kit::UIViewController>& presented,
                                   const std::shared_ptr<kit::UIViewController>& presenting);

    // The lower half of the container's bounds as they are now, unrounded, so an odd height gives half
    // points.
    kit::CGRect frameOfPresentedViewInContainerView() const override;
};

}  // namespace app
