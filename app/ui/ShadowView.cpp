/*
 * Keeps the shadow style in its own fields and pushes it to the layer in two separate steps. The
 * setters store a value and reapply the style, while the shadow outline is computed from the layer
 * itself on waking and on layout. The constructors only fill the fields with the shared defaults.
 */
#include "ui/ShadowView.h"

#include "ui/UIColorExt.h"
#include "uikit/UIBezierPath.h"

namespace app {

namespace {
constexpr kit::CGFloat kCornerRadius = 5;
constexpr kit::CGSize kShadowOffset{0, 1};
constexpr kit::CGFloat kShadowRadius = 5;
constexpr float kShadowOpacity = 0.2f;
}  // namespace

ShadowView::ShadowView() : ShadowView(kit::CGRect::zero()) {}

ShadowView::ShadowView(const kit::CGRect& frame)
    : kit::UIView(frame),
      cornerRadius_(kCornerRadius),
      shadowColor_(UIColorExt::color(UIColorExt::my::blacklight)),
      shadowOffset_(kShadowOffset),
      shadowRadius_(kShadowRadius),
      shadowOpacity_(kShadowOpacity) {}

ShadowView::ShadowView(const kit::Coder& coder)
    : kit::UIView(coder),
      cornerRadius_(kCornerRadius),
      shadowColor_(UIColorExt::color(UIColorExt::my::blacklight)),
      shadowOffset_(kShadowOffset),
      shadowRadius_(kShadowRadius),
      shadowOpacity_(kShadowOpacity) {}

void ShadowView::setCornerRadius(kit::CGFloat radius) {
    cornerRadius_ = radius;
    applyLayerStyle();
}

void ShadowView::setShadowColor(const kit::UIColor& color) {
    shadowColor_ = color;
    applyLayerStyle();
}

void ShadowView::setShadowOffset(const kit::CGSize& offset) {
    shadowOffset_ = offset;
    applyLayerStyle();
}

void ShadowView::setShadowRadius(kit::CGFloat radius) {
    shadowRadius_ = radius;
    applyLayerStyle();
}

void ShadowView::setShadowOpacity(float opacity) {
    shadowOpacity_ = opacity;
    applyLayerStyle();
}

void ShadowView::applyLayerStyle() {
    kit::CALayer& layer = *this->layer();
    layer.setCornerRadius(cornerRadius_);
    layer.setShadowColor(shadowColor_);
    layer.setShadowOffset(shadowOffset_);
    layer.setShadowRadius(shadowRadius_);
    layer.setShadowOpacity(shadowOpacity_);
    // The shadow falls outside the bounds, so masking would cut it off.
    layer.setMasksToBounds(false);
}

void ShadowView::updateShadowPath() {
    kit::CALayer& layer = *this->layer();
    // The path is a fixed shape that does not follow the bounds, so it has to be rebuilt when they
    // change.
    layer.setShadowPath(kit::UIBezierPath::roundedRect(layer.bounds(), layer.cornerRadius()));
}

void ShadowView::awakeFromNib() {
    kit::UIView::awakeFromNib();
    layer()->setMasksToBounds(false);
    // The style goes first because the outline reads its corner radius back from the layer, not
    // from the field.
    applyLayerStyle();
    updateShadowPath();
}

void ShadowView::layoutSubviews() {
    kit::UIView::layoutSubviews();
    updateShadowPath();
}

}  // namespace app
