/*
 * Lays out one presentation by asking its controller, held weakly, for the presented view's frame;
 * once the controller is gone, layout does nothing and the view covers nothing.
 */
#include "uikit/UITransitionView.h"

#include "uikit/UIPresentationController.h"

namespace kit {

UITransitionView::UITransitionView(const CGRect& frame,
                                   const std::shared_ptr<UIPresentationController>& presentation)
    : UIView(frame), presentation_(presentation) {}

bool UITransitionView::coversBelow() const {
    auto presentation = presentation_.lock();
    return presentation && presentation->coversPresenter();
}

void UITransitionView::layoutSubviews() {
    auto presentation = presentation_.lock();
    if (!presentation) return;
    presentation->containerViewWillLayoutSubviews();
    if (auto presented = presentation->presentedViewController()) {
        // The frame is set first so that the layout below works with the new size; a view not
        // loaded yet gets no frame here.
        if (auto view = presented->viewIfLoaded())
            view->setFrame(presentation->frameOfPresentedViewInContainerView());
        presented->layoutViewIfNeeded();
    }
    presentation->containerViewDidLayoutSubviews();
}

}  // namespace kit
