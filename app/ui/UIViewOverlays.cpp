/*
 * Finds covers by tag instead of keeping pointers to them: a show call adds a view only if the tag
 * turns up nothing, and a delete call looks the tag up again, fades the view and removes it in the
 * animation's completion. The dim cover and the spinner box carry different tags, so both can be
 * present at once. The loading pair uses no tag here and goes to one shared LoadingOverlay.
 */
#include "ui/UIViewOverlays.h"

#include <vector>

#include "ui/LoadingOverlay.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/Object.h"
#include "uikit/UIActivityIndicatorView.h"

namespace app::UIViewExt {

namespace {

constexpr kit::TimeInterval kFadeSeconds = 0.5;
constexpr int kFrontIndex = 1000;
constexpr kit::CGFloat kSpinnerSide = 40;
constexpr kit::CGFloat kTopInset = 16;
constexpr kit::CGFloat kBoxCornerRadius = 5;
constexpr kit::CGFloat kBoxZPosition = 1000;

}  // namespace

void addOverlay(const std::shared_ptr<kit::UIView>& view, bool useFullScreen, bool transparentBackground,
                std::optional<kit::UIColor> backgroundColor) {
    if (!view) return;
    auto overlay = kit::make<kit::UIView>(view->bounds());
    overlay->setTag(kOverlayTag);
    overlay->setAlpha(0);
    if (!transparentBackground) {
        overlay->setBackgroundColor(backgroundColor.value_or(UIColorExt::color(UIColorExt::my::black, "77")));
    }
    if (view->viewWithTag(kOverlayTag)) return;
    view->insertSubview(overlay, kFrontIndex);
    // The block holds a reference to a local, so it has to run before this function returns.
    kit::UIView::animate(kFadeSeconds, [&overlay] { overlay->setAlpha(1); });
}

void deleteOverlay(const std::shared_ptr<kit::UIView>& view) {
    if (!view) return;
    auto overlay = view->viewWithTag(kOverlayTag);
    if (!overlay) return;
    // The completion may run after this function has returned, so it holds the view weakly and
    // does nothing if the view has gone by then.
    std::weak_ptr<kit::UIView> fading = overlay;
    kit::UIView::animate(
        kFadeSeconds, [&overlay] { overlay->setAlpha(0); },
        [fading](bool finished) {
            if (auto gone = fading.lock(); gone && finished) gone->removeFromSuperview();
        });
}

void showActivityIndicatory(const std::shared_ptr<kit::UIView>& view, bool useFullScreen,
                            bool transparentBackground, std::optional<kit::UIColor> backgroundColor,
                            bool roundCorner, bool attachToTop) {
    if (!view) return;
    auto spinner = kit::make<kit::UIActivityIndicatorView>();
    auto box = kit::make<kit::UIView>(view->bounds());
    // A box that is still fading out counts too, so a show call during that half second adds
    // nothing.
    if (view->viewWithTag(kActivityIndicatoryTag)) return;
    spinner->setFrame({0, 0, kSpinnerSide, kSpinnerSide});
    const kit::CGPoint middle = box->center();
    if (attachToTop) {
        // In a box of 320 by 480 the spinner's frame ends up at x 140, y 16; centred, it would be
        // at 140, 220.
        spinner->setCenter({middle.x, spinner->center().y});
        auto frame = spinner->frame();
        frame.origin.y = kTopInset;
        spinner->setFrame(frame);
    } else {
        spinner->setCenter(middle);
    }
    spinner->setHidesWhenStopped(true);
    spinner->setActivityIndicatorViewStyle(kit::UIActivityIndicatorViewStyle::gray);
    box->setTag(kActivityIndicatoryTag);
    if (!transparentBackground) box->setBackgroundColor(backgroundColor.value_or(kit::UIColor::white()));
    if (roundCorner) roundCorners(*box, kBoxCornerRadius);
    box->addSubview(spinner);
    spinner->layer()->setZPosition(kBoxZPosition);
    spinner->startAnimating();
    view->addSubview(box);
    // The z position decides the drawing order among siblings, while the call after it moves the
    // box to the end of the subview list.
    box->layer()->setZPosition(kBoxZPosition);
    view->bringSubviewToFront(box);
}

void deleteActivityIndicatory(const std::shared_ptr<kit::UIView>& view) {
    if (!view) return;
    auto box = view->viewWithTag(kActivityIndicatoryTag);
    if (!box) return;
    std::weak_ptr<kit::UIView> owner = view;
    kit::UIView::animate(
        kFadeSeconds, [&box] { box->setAlpha(0); },
        [owner](bool finished) {
            auto holder = owner.lock();
            if (!holder || !finished) return;
            // Collected first, because removing a subview changes the list being walked.
            std::vector<std::shared_ptr<kit::UIView>> boxes;
            for (const auto& subview : holder->subviews()) {
                if (subview->tag() == kActivityIndicatoryTag) boxes.push_back(subview);
            }
            for (const auto& each : boxes) each->removeFromSuperview();
        });
}

bool hasActivityIndicatory(const std::shared_ptr<kit::UIView>& view) {
    return view && view->viewWithTag(kActivityIndicatoryTag) != nullptr;
}

void loadingShow(const std::shared_ptr<kit::UIView>& view, kit::CGFloat y, kit::CGFloat optionalX,
                 kit::CGFloat alpha) {
    LoadingOverlay::shared().show(view, y, optionalX, alpha);
}

void loadingDismis() {
    LoadingOverlay::shared().hide();
}

}  // namespace app::UIViewExt
