#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "uikit/CATransform3D.h"
#include "uikit/CGContext.h"
#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"

namespace kit {

class CALayer;

// Told when a layer's geometry changes under it; a view is the delegate of its own layer.
class CALayerDelegate {
  public:
    virtual ~CALayerDelegate() = default;
    virtual void layerBoundsDidChange(CALayer& layer, const CGRect& oldBounds) = 0;
};

// A node of the layer tree: geometry, look and sublayers, kept as data. Rendering paints backgrounds,
// gradients and shape fills; borders, shadows, masks and corner clipping are recorded only.
class CALayer : public Object {
  public:
    CALayer() = default;

    // Geometry: the frame is derived from bounds, position, anchor point and transform.
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    const CGRect& bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds);
    const CGPoint& position() const { return position_; }
    void setPosition(const CGPoint& position) { position_ = position; }
    const CGPoint& anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const CGPoint& anchorPoint) { anchorPoint_ = anchorPoint; }
    CGFloat zPosition() const { return zPosition_; }
    void setZPosition(CGFloat zPosition) { zPosition_ = zPosition; }
    const CATransform3D& transform() const { return transform_; }
    void setTransform(const CATransform3D& transform) { transform_ = transform; }
    CGAffineTransform affineTransform() const { return transform_.affine(); }
    void setAffineTransform(const CGAffineTransform& t) { transform_ = CATransform3D::fromAffine(t); }
    // Maps this layer's bounds coordinates into its superlayer's.
    CGAffineTransform transformToSuperlayer() const;

    // Look.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    CGFloat opacity() const { return opacity_; }
    void setOpacity(CGFloat opacity) { opacity_ = opacity; }
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width) { borderWidth_ = width; }
    const std::optional<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<UIColor> color) { borderColor_ = color; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    const std::shared_ptr<CALayer>& mask() const { return mask_; }
    // A mask belongs to no superlayer; one taken from a tree leaves it.
    void setMask(std::shared_ptr<CALayer> mask);

    // Shadow.
    const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<UIColor> color) { shadowColor_ = color; }
    const CGSize& shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const CGSize& offset) { shadowOffset_ = offset; }
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius) { shadowRadius_ = radius; }
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
    const std::optional<UIBezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<UIBezierPath> path) { shadowPath_ = std::move(path); }

    // Tree. A layer joins one superlayer at a time: adding it elsewhere moves it. Adding a layer to itself
    // or to one of its own sublayers is ignored. Indexes past the end mean the end.
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<CALayer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<CALayer>& layer);
    void insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index);
    // A sibling that is not a sublayer puts the layer on top.
    void insertSublayerBelow(const std::shared_ptr<CALayer>& layer, const std::shared_ptr<CALayer>& sibling);
    void insertSublayerAbove(const std::shared_ptr<CALayer>& layer, const std::shared_ptr<CALayer>& sibling);
    void removeFromSuperlayer();
    bool isDescendant(const CALayer& ancestor) const;

    std::shared_ptr<CALayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CALayerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Draws this layer and its sublayers (in z order, then tree order) into the context, in this layer's
    // bounds coordinates.
    void render(CGContext& context) const;

  protected:
    // What the layer itself paints over its background; below its sublayers.
    virtual void drawContent(CGContext& context) const {}

  private:
    bool canAdopt(const std::shared_ptr<CALayer>& layer) const;

    CGRect bounds_;
    CGPoint position_;
    CGPoint anchorPoint_{0.5, 0.5};
    CGFloat zPosition_ = 0;
    CATransform3D transform_;

    std::optional<UIColor> backgroundColor_;
    bool hidden_ = false;
    CGFloat opacity_ = 1;
    CGFloat cornerRadius_ = 0;
    CGFloat borderWidth_ = 0;
    std::optional<UIColor> borderColor_ = UIColor::black();
    bool masksToBounds_ = false;
    std::shared_ptr<CALayer> mask_;

    std::optional<UIColor> shadowColor_ = UIColor::black();
    CGSize shadowOffset_{0, -3};
    CGFloat shadowRadius_ = 3;
    float shadowOpacity_ = 0;
    std::optional<UIBezierPath> shadowPath_;

    std::vector<std::shared_ptr<CALayer>> sublayers_;
    std::weak_ptr<CALayer> superlayer_;
    std::weak_ptr<CALayerDelegate> delegate_;
};

}  // namespace kit
