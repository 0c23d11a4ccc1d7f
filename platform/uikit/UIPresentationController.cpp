/*
 * Links a presented screen to its presenter, and tells where the presented view goes and whether
 * the presenter is covered. UIViewController, a friend, has access to the container; the code here
 * just reads it.
 */
#include "uikit/UIPresentationController.h"

#include "uikit/UIView.h"

namespace kit {

UIPresentationController::UIPresentationController(const std::shared_ptr<UIViewController>& presented,
                                                   const std::shared_ptr<UIViewController>& presenting)
    : presented_(presented), presenting_(presenting) {
    // Read once, so a later change of the screen's style does not alter a presentation already set
    // up. Without a screen the style stays full screen.
    if (presented) style_ = presented->modalPresentationStyle();
}

std::shared_ptr<UIView> UIPresentationController::presentedView() const {
    auto presented = presented_.lock();
    return presented ? presented->viewIfLoaded() : nullptr;
}

CGRect UIPresentationController::frameOfPresentedViewInContainerView() const {
    return container_ ? container_->bounds() : CGRect::zero();
}

bool UIPresentationController::coversPresenter() const {
    switch (style_) {
        case UIModalPresentationStyle::fullScreen:
        case UIModalPresentationStyle::pageSheet:
        case UIModalPresentationStyle::formSheet:
        case UIModalPresentationStyle::currentContext:
        case UIModalPresentationStyle::automatic:
            return true;
        // A style not named above, including one added later, counts as leaving the presenter
        // visible.
        default:
            return false;
    }
}

}  // namespace kit
