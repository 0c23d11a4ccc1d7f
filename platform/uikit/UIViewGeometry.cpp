// UIView: geometry, coordinate conversion, touches and description.
#include <vector>

#include "uikit/UIView.h"

namespace kit {

namespace {

// Maps a view's bounds coordinates to the coordinates of the root of its tree.
CGAffineTransform rootTransform(const UIView& view) {
    // Each step appends one layer's transform, so the innermost applies first. The root's own
    // transform is left out, as it has no superview. With plain offsets, a view at (10,20) in a
    // parent at (5,5) under the root maps (1,1) to (11,21), then (16,26).
    CGAffineTransform t = CGAffineTransform::identity();
    const UIView* current = &view;
    std::shared_ptr<UIView> hold;
    while (auto parent = current->superview()) {
        t = t.concatenating(current->layer()->transformToSuperlayer());
        // superview() returns an owning pointer, so hold keeps the view behind the raw pointer
        // alive for the next step.
        hold = parent;
        current = hold.get();
    }
    return t;
}

// Goes up from one view to the root, then down by the inverse of the other's path, so both views
// must be in the same tree. A null target means root coordinates.
CGAffineTransform between(const UIView& from, const UIView* to) {
    CGAffineTransform t = rootTransform(from);
    if (to) t = t.concatenating(rootTransform(*to).inverted());
    return t;
}

}  // namespace

void UIView::setFrame(const CGRect& frame) {
    // Bounds are compared, not frames, so a plain move does not count as a change here.
    CGRect old = bounds();
    layer_->setFrame(frame);
    // A view made outside make() has no layer delegate yet; it still reacts to its own changes.
    if (!layer_->delegate() && old != bounds()) layerBoundsDidChange(*layer_, old);
}

void UIView::setBounds(const CGRect& newBounds) {
    CGRect old = bounds();
    layer_->setBounds(newBounds);
    if (!layer_->delegate() && old != bounds()) layerBoundsDidChange(*layer_, old);
}

void UIView::layerBoundsDidChange(CALayer& layer, const CGRect& oldBounds) {
    if (&layer != layer_.get()) return;
    CGSize now = bounds().size;
    // A change of origin alone, such as scrolling, neither resizes subviews nor asks for layout;
    // it only reaches boundsDidChange().
    if (now != oldBounds.size) {
        CGFloat dw = now.width - oldBounds.size.width;
        CGFloat dh = now.height - oldBounds.size.height;
        constexpr std::uint32_t flexible =
            UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight;
        // A copy, because setFrame() on a child can run code that adds or removes subviews during
        // the loop.
        auto children = autoresizesSubviews_ ? subviews_ : std::vector<std::shared_ptr<UIView>>{};
        for (auto& view : children) {
            std::uint32_t mask = view->autoresizingMask_;
            if (!(mask & flexible)) continue;
            CGRect f = view->frame();
            // A flexible side takes the whole difference and the origin stays put: when the parent
            // grows from 320 to 375 wide, a child 300 wide becomes 355. The new frame changes the
            // child's bounds, which passes the resize further down.
            if (mask & UIViewAutoresizing::flexibleWidth) f.size.width += dw;
            if (mask & UIViewAutoresizing::flexibleHeight) f.size.height += dh;
            view->setFrame(f);
        }
        setNeedsLayout();
    }
    boundsDidChange(oldBounds);
}

CGPoint UIView::convertTo(const CGPoint& point, const std::shared_ptr<const UIView>& view) const {
    return between(*this, view.get()).apply(point);
}

CGPoint UIView::convertFrom(const CGPoint& point, const std::shared_ptr<const UIView>& view) const {
    // A null view means the point is in root coordinates, so the inverse of this view's path
    // brings it down.
    if (!view) return rootTransform(*this).inverted().apply(point);
    return between(*view, this).apply(point);
}

CGRect UIView::convertTo(const CGRect& rect, const std::shared_ptr<const UIView>& view) const {
    return between(*this, view.get()).apply(rect);
}

CGRect UIView::convertFrom(const CGRect& rect, const std::shared_ptr<const UIView>& view) const {
    if (!view) return rootTransform(*this).inverted().apply(rect);
    return between(*view, this).apply(rect);
}

// By default the current size fits, so sizeToFit() changes the size only where this is overridden.
CGSize UIView::sizeThatFits(const CGSize&) const {
    return bounds().size;
}

void UIView::sizeToFit() {
    CGRect f = frame();
    setFrame({f.origin, sizeThatFits(bounds().size)});
}

std::shared_ptr<UIView> UIView::hitTest(const CGPoint& point) {
    // Refusing here drops the whole subtree, so a visible child of a hidden view is not hit
    // either.
    if (isHidden() || alpha() < 0.01 || !userInteractionEnabled_) return nullptr;
    // Children are not tried for a point outside this view, even where they reach beyond its
    // edges.
    if (!pointInside(point)) return nullptr;
    auto children = subviews_;
    // Later subviews lie on top, so they are asked first. If none takes the point, the view itself
    // is the hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // The inverse brings the point into the child's space: for a child at (10,20) without
        // other transforms, (15,25) becomes (5,5).
        CGPoint local = (*it)->layer_->transformToSuperlayer().inverted().apply(point);
        if (auto hit = (*it)->hitTest(local)) return hit;
    }
    return sharedAs<UIView>();
}

// Checks the view's own touch setting, then climbs to the root and gives the first obstacle met,
// using the limits of hitTest(). No value means nothing on the way refuses; positions and
// overlapping views are not considered.
std::optional<std::string> UIView::touchRefusal() const {
    if (!isTouchEnabled()) return "disabled";
    const UIView* view = this;
    std::shared_ptr<UIView> hold;
    while (view) {
        if (view->isHidden()) return "hidden";
        if (view->alpha() < 0.01) return "transparent";
        if (!view->userInteractionEnabled_) return "not interactive";
        hold = view->superview();
        view = hold.get();
    }
    return std::nullopt;
}

// Optional parts appear only when they differ from the plain state, which keeps tree dumps short.
std::string UIView::describe() const {
    std::string line = className() + " " + kit::describe(frame());
    if (tag_ != 0) line += " tag=" + std::to_string(tag_);
    if (accessibilityIdentifier_) line += " id=" + *accessibilityIdentifier_;
    if (isHidden()) line += " hidden";
    if (alpha() != 1) line += " alpha=" + kit::describe(alpha());
    if (!userInteractionEnabled_) line += " noninteractive";
    if (backgroundColor()) line += " bg=" + backgroundColor()->hexText();
    std::string content = describeContent();
    if (!content.empty()) line += " " + content;
    return line;
}

std::string UIView::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

// Parents come before their children, two spaces deeper per level, in back-to-front order.
void UIView::dumpInto(std::string& out, int depth) const {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describe();
    out += '\n';
    for (const auto& view : subviews_) view->dumpInto(out, depth + 1);
}

}  // namespace kit
