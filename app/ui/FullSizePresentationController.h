#pragma once

#include <memory>

#include "uikit/UIPresentationController.h"

namespace app {

// Shows a presented screen over the whole container, as the platform does by default.
class FullSizePresentationController : public kit::UIPresentationController {
  public:
    FullSizePresentationController(const std::shared_ptr<kit::UIViewController>& presented,
                                   const std::shared_ptr<kit::UIViewController>& presenting);
};

}  // namespace app
