/*
 * Keeps one shared cover and rebuilds it at each show: a new layer is sized to the main screen,
 * placed, given a fresh indicator and added to the caller's view. hide works on the pair the
 * latest show stored, so a second show loses hold of the first pair.
 */
#include "ui/LoadingOverlay.h"

#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "uikit/Object.h"
#include "uikit/UIScreen.h"

namespace app {

namespace {

// Only the 40 by 40 size lasts, since show then places the indicator by its centre.
constexpr kit::CGRect kIndicatorFrame{230, 320, 40, 40};
constexpr int kIndicatorStyle = 15;

}  // namespace

LoadingOverlay::LoadingOverlay() : overlayView_(kit::make<kit::UIView>()) {}

LoadingOverlay& LoadingOverlay::shared() {
    static LoadingOverlay& instance = []() -> LoadingOverlay& {
        static LoadingOverlay overlay;
        // Registered once, with the single build of the instance; the reset brings back the state
        // before the first show.
        kit::testing::registerReset("app.LoadingOverlay", [] {
            overlay.overlayView_ = kit::make<kit::UIView>();
            overlay.activityIndicator_.reset();
        });
        return overlay;
    }();
    return instance;
}

void LoadingOverlay::show(const std::shared_ptr<kit::UIView>& view, kit::CGFloat y, kit::CGFloat x,
                          kit::CGFloat alpha) {
    if (!view) return;
    overlayView_ = kit::make<kit::UIView>(kit::UIScreen::main().bounds());
    auto frame = overlayView_->frame();
    frame.origin.y -= view->layoutMargins().top;
    overlayView_->setFrame(frame);
    overlayView_->setBackgroundColor(kit::UIColor::withWhite(1, alpha));

    activityIndicator_ = kit::make<kit::AnimatedActivityIndicatorView>(
        kIndicatorFrame, kIndicatorStyle, UIColorExt::color(UIColorExt::my::navigtionbar));
    auto centre = overlayView_->center();
    centre.y += y;
    centre.x += x;
    activityIndicator_->setCenter(centre);
    overlayView_->addSubview(activityIndicator_);
    activityIndicator_->startAnimating();

    view->addSubview(overlayView_);
    activityIndicator_->startAnimating();
}

void LoadingOverlay::hide() {
    // The indicator is set by show alone, so a null one means there is no cover to take down.
    if (!activityIndicator_) return;
    activityIndicator_->stopAnimating();
    overlayView_->removeFromSuperview();
}

}  // namespace app
