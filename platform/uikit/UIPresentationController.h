#pragma once

#include <memory>

#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UIViewController.h"

namespace kit {

class UIView;

// Places a presented screen in its container, a view of the screen's size over everything else. The
// frame is read when the presentation starts and at every layout of the container. It sees both screens
// weakly: the presented screen holds it until the dismissal ends.
class UIPresentationController : public Object {
  public:
    UIPresentationController(const std::shared_ptr<UIViewController>& presented,
                             const std::shared_ptr<UIViewController>& presenting);

    std::shared_ptr<UIViewController> presentedViewController() const { return presented_.lock(); }
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
    // None before the presentation starts.
    std::shared_ptr<UIView> containerView() const { return container_; }
    std::shared_ptr<UIView> presentedView() const;
    UIModalPresentationStyle presentationStyle() const { return style_; }

    // The container's bounds unless a subclass says otherwise.
    virtual CGRect frameOfPresentedViewInContainerView() const;
    virtual void containerViewWillLayoutSubviews() {}
    virtual void containerViewDidLayoutSubviews() {}
    virtual void presentationTransitionWillBegin() {}
    virtual void presentationTransitionDidEnd(bool completed) {}
    virtual void dismissalTransitionWillBegin() {}
    virtual void dismissalTransitionDidEnd(bool completed) {}

    // Whether the presenter is covered, and so disappears: full screen and sheets, not custom or "over"
    // styles.
    bool coversPresenter() const;

  private:
    friend class UIViewController;

    std::weak_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::shared_ptr<UIView> container_;
    UIModalPresentationStyle style_ = UIModalPresentationStyle::fullScreen;
    bool presenterDisappeared_ = false;
};

}  // namespace kit
