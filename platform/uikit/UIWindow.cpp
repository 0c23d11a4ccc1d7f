/*
 * Keeps the root controller's view at the back of the window, sized to its bounds, and drives that
 * controller's appearance calls. A window starts hidden, so setting the root and showing the
 * window may come in either order: both lead to showRoot, which does only the steps still needed.
 */
#include "uikit/UIWindow.h"

#include "uikit/UIApplication.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"

namespace kit {

UIWindow::UIWindow() : UIWindow(UIScreen::main().bounds()) {}

UIWindow::UIWindow(const CGRect& frame) : UIView(frame) {
    setHidden(true);
}

void UIWindow::postInit() {
    UIView::postInit();
    // A weak pointer, so the views in the tree do not keep their own window alive.
    setWindowRecursively(std::weak_ptr<UIWindow>(sharedAs<UIWindow>()));
}

bool UIWindow::isKeyWindow() const {
    return UIApplication::shared().keyWindow().get() == this;
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == root_) return;
    // The new root is stored before the old one is taken down, so code run by the appearance calls
    // already finds it.
    auto old = std::move(root_);
    root_ = std::move(controller);
    if (old) {
        bool wasVisible = old->isVisible();
        if (wasVisible) old->beginAppearanceTransition(false, false);
        // Presentation containers are not inside the old root's view and have to be removed one by
        // one along the chain.
        for (auto shown = old->presentedViewController(); shown; shown = shown->presentedViewController()) {
            if (auto presentation = shown->presentationController()) {
                if (auto container = presentation->containerView()) container->removeFromSuperview();
            }
        }
        if (auto view = old->viewIfLoaded()) view->removeFromSuperview();
        if (wasVisible) old->endAppearanceTransition();
    }
    if (!isHidden()) showRoot();
}

void UIWindow::showRoot() {
    if (!root_) return;
    // Holds the controller in case an appearance call replaces the root.
    auto keep = root_;
    auto view = keep->view();
    view->setFrame(bounds());
    if (view->superview().get() != this) insertSubview(view, 0);
    if (!keep->isVisible()) {
        keep->beginAppearanceTransition(true, false);
        keep->endAppearanceTransition();
    }
}

void UIWindow::makeKey() {
    UIApplication::shared().setKeyWindow(sharedAs<UIWindow>());
}

void UIWindow::makeKeyAndVisible() {
    makeKey();
    setHidden(false);
    showRoot();
}

void UIWindow::layoutSubviews() {
    if (!root_) return;
    // viewIfLoaded keeps a layout pass from loading the view early.
    if (auto view = root_->viewIfLoaded(); view && view->superview().get() == this) {
        view->setFrame(bounds());
        root_->layoutViewIfNeeded();
    }
}

}  // namespace kit
