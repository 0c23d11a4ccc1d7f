/*
 * Keeps a tree of layers and paints it. A parent owns its sublayers through shared pointers and
 * the link back up is weak, so the tree forms no ownership cycle. Insertion goes through
 * canAdopt() and removeFromSuperlayer(), which keeps a layer in one parent's list at a time. The
 * frame is computed from bounds, position, anchor point and transform, while render() walks down
 * the tree through the same transformToSuperlayer().
 */
#include "uikit/CALayer.h"

#include <algorithm>

namespace kit {

CGAffineTransform CALayer::transformToSuperlayer() const {
    // The anchor is a fraction of the bounds. With bounds (0, 0, 100, 50), anchor (0.5, 0.5) and
    // position (200, 100), the anchor is (50, 25) and, untransformed, the frame is (150, 75, 100,
    // 50).
    CGPoint anchor{bounds_.origin.x + anchorPoint_.x * bounds_.size.width,
                   bounds_.origin.y + anchorPoint_.y * bounds_.size.height};
    // The anchor moves to the origin first, so scaling and rotation pivot on it; only then does it
    // land on the position.
    return CGAffineTransform::translation(-anchor.x, -anchor.y)
        .concatenating(transform_.affine())
        .concatenating(CGAffineTransform::translation(position_.x, position_.y));
}

CGRect CALayer::frame() const {
    return transformToSuperlayer().apply(bounds_);
}

void CALayer::setFrame(const CGRect& frame) {
    CGRect f = frame.standardized();
    // Position first, so the delegate sees the whole new frame when the bounds change.
    position_ = {f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height};
    setBounds({bounds_.origin, f.size});
}

void CALayer::setBounds(const CGRect& bounds) {
    CGRect old = bounds_;
    bounds_ = bounds;
    if (old != bounds_) {
        // Called after the new bounds are stored, and only on a real change, so a delegate that
        // sets the same bounds again does not recurse.
        if (auto owner = delegate()) owner->layerBoundsDidChange(*this, old);
    }
}

void CALayer::setMask(std::shared_ptr<CALayer> mask) {
    if (mask && mask.get() == this) return;
    if (mask) mask->removeFromSuperlayer();
    mask_ = std::move(mask);
}

bool CALayer::isDescendant(const CALayer& ancestor) const {
    for (auto layer = superlayer(); layer; layer = layer->superlayer()) {
        if (layer.get() == &ancestor) return true;
    }
    return false;
}

bool CALayer::canAdopt(const std::shared_ptr<CALayer>& layer) const {
    // Taking in itself or an ancestor would close a loop, and render() and isDescendant() would
    // then never end.
    return layer && layer.get() != this && !isDescendant(*layer);
}

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer) {
    insertSublayer(layer, sublayers_.size());
}

void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index) {
    if (!canAdopt(layer)) return;
    // The caller's reference may be the very entry in a sublayer list that the removal erases;
    // this copy keeps the layer alive.
    auto keep = layer;
    keep->removeFromSuperlayer();
    // Clamped after the removal, which may have shortened this list: re-adding one of three
    // sublayers passes 3, but only 2 remain.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = sharedAs<CALayer>();
}

void CALayer::insertSublayerBelow(const std::shared_ptr<CALayer>& layer,
                                  const std::shared_ptr<CALayer>& sibling) {
    if (!canAdopt(layer) || layer == sibling) return;
    // Removed before the search so that the index fits the shortened list. Moving A below C in [A,
    // B, C] searches [B, C], finds 1 and gives [B, A, C].
    layer->removeFromSuperlayer();
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayer(layer, it == sublayers_.end() ? sublayers_.size() : it - sublayers_.begin());
}

void CALayer::insertSublayerAbove(const std::shared_ptr<CALayer>& layer,
                                  const std::shared_ptr<CALayer>& sibling) {
    if (!canAdopt(layer) || layer == sibling) return;
    layer->removeFromSuperlayer();
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayer(layer, it == sublayers_.end() ? sublayers_.size() : it - sublayers_.begin() + 1);
}

void CALayer::removeFromSuperlayer() {
    auto parent = superlayer();
    superlayer_.reset();
    if (!parent) return;
    auto& siblings = parent->sublayers_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& l) { return l.get() == this; });
    // The erase may drop the last reference to this layer, so no member may be touched after it.
    if (it != siblings.end()) siblings.erase(it);
}

void CALayer::render(CGContext& context) const {
    if (hidden_) return;
    context.saveGState();
    // Multiplying makes opacity accumulate down the tree: 0.5 inside 0.5 paints at 0.25.
    context.setAlpha(context.alpha() * opacity_);
    if (masksToBounds_) context.clip(bounds_);
    if (backgroundColor_) {
        context.setFillColor(*backgroundColor_);
        if (cornerRadius_ > 0) {
            context.fill(UIBezierPath::roundedRect(bounds_, cornerRadius_));
        } else {
            context.fill(bounds_);
        }
    }
    drawContent(context);
    std::vector<const CALayer*> ordered;
    for (const auto& layer : sublayers_) ordered.push_back(layer.get());
    // The sort must be stable, since sublayers of equal zPosition keep their tree order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CALayer* a, const CALayer* b) { return a->zPosition_ < b->zPosition_; });
    for (const CALayer* layer : ordered) {
        context.saveGState();
        context.concatenate(layer->transformToSuperlayer());
        layer->render(context);
        context.restoreGState();
    }
    context.restoreGState();
}

}  // namespace kit
