/*
 * Passes both screens to the platform's presentation controller and overrides nothing, so the
 * default frame applies.
 */
#include "ui/FullSizePresentationController.h"

namespace app {

FullSizePresentationController::FullSizePresentationController(
    const std::shared_ptr<kit::UIViewController>& presented,
    const std::shared_ptr<kit::UIViewController>& presenting)
    : kit::UIPresentationController(presented, presenting) {}

}  // namespace app
