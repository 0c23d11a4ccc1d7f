/*
 * Keeps a centre view and up to two drawer views inside one container and switches which drawer is
 * open. Every opening, closing, toggle and simulated pan ends in move, which updates open_, sends
 * the appearance callbacks and calls layoutContent. That function derives the frames and hidden
 * flags from open_ and the two widths, so it can be run again whenever a width, a child view or
 * the container's layout changes. Frames are set at once even for an animated move; there, only
 * the end of the appearance transitions and the completion wait for the main run loop.
 */
#include "services/SideDrawerController.h"

#include "foundation/RunLoop.h"
#include "services/Effects.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

// Passes the view's layout pass on to the controller, so the children are placed again when the
// container is laid out.
class DrawerContainerView : public UIView {
  public:
    DrawerContainerView(const CGRect& frame, std::weak_ptr<SideDrawerController> owner)
        : UIView(frame), owner_(std::move(owner)) {}
    void layoutSubviews() override {
        if (auto owner = owner_.lock()) owner->layoutContent();
    }

  private:
    // Weak because the controller holds this view as its own; a strong pointer back would keep
    // both alive forever.
    std::weak_ptr<SideDrawerController> owner_;
};

const char* sideName(DrawerSide side) {
    switch (side) {
        case DrawerSide::left:
            return "left";
        case DrawerSide::right:
            return "right";
        default:
            return "none";
    }
}

// The centreView bit admits both areas, while the navigationBar bit admits only a pan that starts
// on the bar. The bezel bit is not consulted, so a mask with that bit alone refuses both areas.
bool allows(std::uint32_t mask, DrawerPanArea area) {
    if (mask & DrawerGestureMode::centerView) return true;
    return area == DrawerPanArea::navigationBar && (mask & DrawerGestureMode::navigationBar);
}

// Posts the completion instead of calling it, so a caller gets it through the run loop even when
// nothing had to move. An empty completion posts nothing.
void later(SideDrawerController::Completion completion, bool finished) {
    if (completion)
        RunLoop::main().post([completion = std::move(completion), finished] { completion(finished); });
}

}  // namespace

DrawerVisualState DrawerVisualState::parallax(CGFloat factor) {
    return {"parallax", factor, [factor](SideDrawerController& drawer, DrawerSide side, CGFloat percent) {
                auto controller = side == DrawerSide::left ? drawer.leftDrawerViewController()
                                                           : drawer.rightDrawerViewController();
                // Uses the view only if it is already loaded, so applying the effect never forces
                // a drawer to load.
                auto view = controller ? controller->viewIfLoaded() : nullptr;
                if (!view) return;
                CGFloat width = side == DrawerSide::left ? drawer.maximumLeftDrawerWidth()
                                                         : drawer.maximumRightDrawerWidth();
                // With width 280, factor 2 and half of the drawer visible, the left drawer is
                // shifted by -280 / 2 * 0.5 = -70 and the right one by +70. At 1 the shift is 0,
                // the resting position.
                CGFloat shift = -width / factor * (1 - percent);
                if (side == DrawerSide::right) shift = -shift;
                view->setTransform(CGAffineTransform::translation(shift, 0));
            }};
}

SideDrawerController::SideDrawerController(std::shared_ptr<UIViewController> center,
                                           std::shared_ptr<UIViewController> leftDrawer,
                                           std::shared_ptr<UIViewController> rightDrawer)
    : center_(std::move(center)), left_(std::move(leftDrawer)), right_(std::move(rightDrawer)) {}

void SideDrawerController::postInit() {
    UIViewController::postInit();
    auto self = sharedAs<SideDrawerController>();
    for (auto* controller : {&left_, &right_, &center_}) {
        if (!*controller) continue;
        addChild(*controller);
        (*controller)->didMove(self);
    }
}

void SideDrawerController::loadView() {
    setView(make<DrawerContainerView>(UIScreen::main().bounds(), sharedAs<SideDrawerController>()));
    // Each drawer is inserted at index 0, so the right one ends up behind the left one, and the
    // centre, added last, covers both.
    if (left_) adopt(left_, true);
    if (right_) adopt(right_, true);
    if (center_) adopt(center_, false);
}

// Calling view() loads the child's view if needed. Without a loaded container this does nothing,
// and loadView adopts the children later.
void SideDrawerController::adopt(const std::shared_ptr<UIViewController>& controller, bool atBack) {
    auto container = viewIfLoaded();
    if (!container) return;
    auto view = controller->view();
    if (atBack) {
        container->insertSubview(view, 0);
    } else {
        container->addSubview(view);
    }
    layoutContent();
}

std::shared_ptr<UIViewController> SideDrawerController::drawerFor(DrawerSide side) const {
    if (side == DrawerSide::left) return left_;
    if (side == DrawerSide::right) return right_;
    return nullptr;
}

std::shared_ptr<UIViewController> SideDrawerController::visibleChildViewController() const {
    if (auto drawer = drawerFor(open_)) return drawer;
    return center_;
}

// Reads open_, so the result changes as soon as move stores the new side, before the transitions
// have ended.
std::vector<std::shared_ptr<UIViewController>> SideDrawerController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> shown;
    if (center_) shown.push_back(center_);
    if (auto drawer = drawerFor(open_)) shown.push_back(drawer);
    return shown;
}

void SideDrawerController::setMaximumLeftDrawerWidth(CGFloat width) {
    leftWidth_ = width;
    layoutContent();
}

void SideDrawerController::setMaximumRightDrawerWidth(CGFloat width) {
    rightWidth_ = width;
    layoutContent();
}

// Swaps the centre while keeping the callbacks paired: the old screen begins disappearing before
// its view is removed, and both transitions end only after the new view is in place. The same
// controller again is a no-op, and null leaves the container without a centre.
void SideDrawerController::setCenterViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == center_) return;
    auto self = sharedAs<SideDrawerController>();
    auto old = std::exchange(center_, std::move(controller));
    // Read once so that each begin call below has its matching end call, even if a callback
    // changes the visibility.
    bool visible = isVisible();
    if (center_) addChild(center_);
    if (visible && old) old->beginAppearanceTransition(false, false);
    if (old) {
        // The old view is removed only while it still sits in this container; if it has been moved
        // elsewhere, it stays there.
        if (auto view = old->viewIfLoaded(); view && view->superview() == viewIfLoaded())
            view->removeFromSuperview();
    }
    if (center_ && isViewLoaded()) adopt(center_, false);
    if (visible && center_) center_->beginAppearanceTransition(true, false);
    if (visible && old) old->endAppearanceTransition();
    if (visible && center_) center_->endAppearanceTransition();
    if (old) {
        old->willMove(nullptr);
        old->removeFromParent();
    }
    if (center_) center_->didMove(self);
}

void SideDrawerController::toggleDrawerSide(DrawerSide side, bool animated, Completion completion) {
    move(open_ == side ? DrawerSide::none : side, animated, std::move(completion));
}

void SideDrawerController::openDrawerSide(DrawerSide side, bool animated, Completion completion) {
    move(side, animated, std::move(completion));
}

void SideDrawerController::closeDrawer(bool animated, Completion completion) {
    move(DrawerSide::none, animated, std::move(completion));
}

// Covers opening, closing and going straight from one drawer to the other, in which case one
// controller disappears while the other appears. A side without a drawer completes with false and
// changes nothing; the side that is already open completes with true and sends no appearance
// callbacks.
void SideDrawerController::move(DrawerSide side, bool animated, Completion completion) {
    auto self = sharedAs<SideDrawerController>();
    // Must be looked up before open_ is overwritten, or the drawer being closed could no longer be
    // found.
    auto closing = drawerFor(open_);
    auto opening = drawerFor(side);
    if (side != DrawerSide::none && !opening) return later(std::move(completion), false);
    if (side == open_) return later(std::move(completion), true);
    open_ = side;
    bool visible = isVisible();
    if (visible && closing) closing->beginAppearanceTransition(false, animated);
    if (visible && opening) opening->beginAppearanceTransition(true, animated);
    layoutContent();
    // Applied after layoutContent, with the drawer fully visible; closing does not apply it.
    if (visualState_ && visualState_->apply && side != DrawerSide::none) visualState_->apply(*this, side, 1);
    // Captures the controllers and the visibility by value, so the posted call ends exactly the
    // transitions begun here, whatever open_ has become by then.
    auto finish = [closing, opening, visible] {
        if (visible && closing) closing->endAppearanceTransition();
        if (visible && opening) opening->endAppearanceTransition();
    };
    if (!animated) {
        finish();
        return later(std::move(completion), true);
    }
    RunLoop::main().post([finish, completion = std::move(completion)] {
        finish();
        if (completion) completion(true);
    });
}

// Moves no view and leaves open_ alone; it only remembers the side and records the effect, then
// completes with true.
void SideDrawerController::bouncePreview(DrawerSide side, Completion completion) {
    lastBounce_ = side;
    Effects::shared().record(EffectKind::drawerBounce,
                             {{"side", sideName(side)}, {"hasDrawer", drawerFor(side) ? "true" : "false"}});
    later(std::move(completion), true);
}

// The checks run in order, so an open drawer is reported before a missing one, and the mask is
// looked at last. An empty result means the move was made.
std::optional<std::string> SideDrawerController::simulatePanOpen(DrawerSide side, DrawerPanArea area) {
    if (open_ != DrawerSide::none) return "a drawer is open";
    if (!drawerFor(side)) return "no drawer on that side";
    if (!allows(openMask_, area)) return "the open gesture mask does not allow it";
    move(side, true, {});
    return std::nullopt;
}

std::optional<std::string> SideDrawerController::simulatePanClose(DrawerPanArea area) {
    if (open_ == DrawerSide::none) return "no drawer is open";
    if (!allows(closeMask_, area)) return "the close gesture mask does not allow it";
    move(DrawerSide::none, true, {});
    return std::nullopt;
}

void SideDrawerController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) return;
    CGRect area = container->bounds();
    auto place = [&](const std::shared_ptr<UIViewController>& drawer, DrawerSide side, CGFloat width) {
        auto view = drawer ? drawer->viewIfLoaded() : nullptr;
        if (!view) return;
        // The right drawer is aligned to the far edge: in a container 390 wide starting at 0, a
        // width of 280 puts it at x = 110.
        CGFloat x = side == DrawerSide::left ? area.minX() : area.maxX() - width;
        view->setFrame({x, area.minY(), width, area.height()});
        view->setHidden(open_ != side);
    };
    place(left_, DrawerSide::left, leftWidth_);
    place(right_, DrawerSide::right, rightWidth_);
    if (auto view = center_ ? center_->viewIfLoaded() : nullptr) {
        // The centre slides by the open drawer's full width and keeps its size, uncovering the
        // drawer beneath: +280 for a left drawer of that width, -280 for a right one.
        CGFloat shift = open_ == DrawerSide::left    ? leftWidth_
                        : open_ == DrawerSide::right ? -rightWidth_
                                                     : 0;
        view->setFrame(area.offsetBy(shift, 0));
        center_->layoutViewIfNeeded();
    }
}

}  // namespace kit
