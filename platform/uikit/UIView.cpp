/*
 * Maintains the view tree, the matching layer order and the app's single first responder.
 * Insertions and reorders go through attach(), which either shifts a view within its parent or
 * moves it in from elsewhere, spreading the window through its subtree and running the hooks.
 * Focus lives in one weak slot shared by all views: becomeFirstResponder() fills it once the
 * current holder has let go, and forceResign() empties it.
 */
#include "uikit/UIView.h"

#include <algorithm>

#include "foundation/Testing.h"

namespace kit {

namespace {

// The slot is weak, so focus keeps no view alive. The initialiser registers the reset once; the
// reset calls this function again, so it must not run until the slot is built.
std::weak_ptr<UIView>& firstResponderSlot() {
    static std::weak_ptr<UIView> slot = [] {
        testing::registerReset("kit.uikit.firstResponder", [] { firstResponderSlot().reset(); });
        return std::weak_ptr<UIView>{};
    }();
    return slot;
}

// Compares owners rather than locked pointers: an expired window still differs from none, so
// clearing it runs the hooks, while two empty pointers match.
bool sameWindow(const std::weak_ptr<UIWindow>& a, const std::weak_ptr<UIWindow>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

UIView::UIView() : UIView(CGRect::zero()) {}

UIView::UIView(const CGRect& frame) : UIView(frame, std::make_shared<CALayer>()) {}

UIView::UIView(const Coder&) : UIView(CGRect::zero()) {}

UIView::UIView(const CGRect& frame, std::shared_ptr<CALayer> layer)
    : layer_(layer ? std::move(layer) : std::make_shared<CALayer>()) {
    layer_->setFrame(frame);
}

UIView::~UIView() {
    // Subviews that others still hold leave the tree with us.
    for (auto& view : subviews_) {
        view->layer_->removeFromSuperlayer();
        view->setWindowRecursively({});
    }
}

// The delegate link needs a shared owner, which does not exist yet while the constructor runs.
void UIView::postInit() {
    UIResponder::postInit();
    layer_->setDelegate(std::weak_ptr<CALayerDelegate>(sharedAs<UIView>()));
}

bool UIView::isDescendant(const UIView& view) const {
    if (this == &view) return true;
    for (auto parent = superview(); parent; parent = parent->superview()) {
        if (parent.get() == &view) return true;
    }
    return false;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    attach(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, int index) {
    attach(view, static_cast<std::size_t>(std::max(0, index)));
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    if (!view || view == sibling) return;
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = it - subviews_.begin();
    auto own = std::find(subviews_.begin(), subviews_.end(), view);
    // attach() takes the view out before inserting it, which shifts a later sibling down by one.
    // In [A, B, C], putting A below C turns index 2 into 1 and gives [B, A, C].
    if (own != subviews_.end() && own < it) --index;
    attach(view, index);
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    if (!view || view == sibling) return;
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = it - subviews_.begin() + 1;
    auto own = std::find(subviews_.begin(), subviews_.end(), view);
    if (own != subviews_.end() && own < it) --index;
    attach(view, index);
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    if (view && view->superview().get() == this) attach(view, subviews_.size());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
    if (view && view->superview().get() == this) attach(view, 0);
}

void UIView::attach(const std::shared_ptr<UIView>& view, std::size_t index) {
    auto self = sharedAs<UIView>();
    if (!view || !self || isDescendant(*view)) return;
    if (view->superview() == self) {
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         view);
        placeLayer(view);
        return;
    }
    auto keep = view;
    view->willMoveToSuperview(self);
    view->detachFromSuperview();
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     view);
    view->superview_ = self;
    placeLayer(view);
    // The parent link and the layer are set first, so window hooks see the view in place; a move
    // inside one window runs none of them.
    view->setWindowRecursively(window_);
    didAddSubview(view);
    view->didMoveToSuperview();
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::placeLayer(const std::shared_ptr<UIView>& view) {
    // The view must already be in subviews_. Its layer goes under that of the nearest sibling in
    // front whose layer is in ours; siblings with layers elsewhere are skipped, and with none left
    // it is added as the last sublayer.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    for (auto next = it + 1; next < subviews_.end(); ++next) {
        if ((*next)->layer_->superlayer() == layer_) {
            layer_->insertSublayerBelow(view->layer_, (*next)->layer_);
            return;
        }
    }
    layer_->addSublayer(view->layer_);
}

void UIView::detachFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    auto self = sharedAs<UIView>();
    parent->willRemoveSubview(self);
    auto& siblings = parent->subviews_;
    auto it = std::find(siblings.begin(), siblings.end(), self);
    if (it != siblings.end()) siblings.erase(it);
    layer_->removeFromSuperlayer();
    superview_.reset();
}

void UIView::removeFromSuperview() {
    if (!superview()) return;
    // The parent's list may hold the last reference; without this one the view could be destroyed
    // inside its own method.
    auto keep = sharedAs<UIView>();
    auto responder = currentFirstResponder();
    if (responder && responder->isDescendant(*this)) responder->forceResign();
    willMoveToSuperview(nullptr);
    detachFromSuperview();
    setWindowRecursively({});
    didMoveToSuperview();
}

void UIView::setWindowRecursively(const std::weak_ptr<UIWindow>& window) {
    if (sameWindow(window_, window)) return;
    willMoveToWindow(window.lock());
    window_ = window;
    // A copy, since a hook may change subviews_ during the walk. The will-hooks run from the top
    // down, the did-hooks from the leaves up.
    auto children = subviews_;
    for (auto& view : children) view->setWindowRecursively(window);
    didMoveToWindow();
}

std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    if (tag_ == tag) return sharedAs<UIView>();
    for (auto& view : subviews_) {
        if (auto found = view->viewWithTag(tag)) return found;
    }
    return nullptr;
}

UIColor UIView::tintColor() const {
    if (tintColor_) return *tintColor_;
    for (auto view = superview(); view; view = view->superview()) {
        if (view->tintColor_) return *view->tintColor_;
    }
    return UIColor::systemBlue();
}

void UIView::setTintColor(std::optional<UIColor> color) {
    tintColor_ = color;
    notifyTintChange();
}

void UIView::notifyTintChange() {
    tintColorDidChange();
    auto children = subviews_;
    for (auto& view : children) {
        // A subview with its own tint stops the spread, as the colour it and the views below it
        // resolve has not changed.
        if (!view->tintColor_) view->notifyTintChange();
    }
}

void UIView::setGestureRecognizers(std::optional<GestureRecognizers> recognizers) {
    gestureRecognizers_ = std::move(recognizers);
}

std::shared_ptr<UIView> UIView::currentFirstResponder() {
    return firstResponderSlot().lock();
}

bool UIView::isFirstResponder() const {
    return currentFirstResponder().get() == this;
}

bool UIView::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto current = currentFirstResponder();
    if (current.get() == this) return true;
    // The view's own check comes earlier, so a view that cannot take the focus does not cost the
    // holder its status; if the holder refuses, it stays first responder.
    if (current && !current->resignFirstResponder()) return false;
    firstResponderSlot() = sharedAs<UIView>();
    didBecomeFirstResponder();
    return true;
}

bool UIView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    forceResign();
    return true;
}

void UIView::forceResign() {
    if (!isFirstResponder()) return;
    // Emptied before the hook, so the hook sees isFirstResponder() as false and a nested call
    // returns at once.
    firstResponderSlot().reset();
    didResignFirstResponder();
}

bool UIView::endEditing(bool force) {
    auto responder = currentFirstResponder();
    // False means either no holder in this subtree or, without force, a holder that refused.
    if (!responder || !responder->isDescendant(*this)) return false;
    if (force) {
        responder->forceResign();
        return true;
    }
    return responder->resignFirstResponder();
}

}  // namespace kit
