#pragma once

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace app {

// A view that draws a rounded drop shadow. Made in code it keeps a plain layer until one of its five
// properties is assigned; loaded from an interface file it takes the style when it wakes. Every layout
// pass refits the shadow outline to the bounds.
class ShadowView : public kit::UIView {
  public:
    ShadowView();
    explicit ShadowView(const kit::CGRect& frame);
    explicit ShadowView(const kit::Coder& coder);

    kit::CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(kit::CGFloat radius);
    const kit::UIColor& shadowColor() const { return shadowColor_; }
    void setShadowColor(const kit::UIColor& color);
    const kit::CGSize& shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const kit::CGSize& offset);
    kit::CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(kit::CGFloat radius);
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);

    // Copies the five properties onto the layer.
    virtual void applyLayerStyle();
    // The layer's shadow outline: its current bounds rounded by its current corner radius.
    virtual void updateShadowPath();

    void awakeFromNib() override;
    void layoutSubviews() override;

  private:
    kit::CGFloat cornerRadius_;
    kit::UIColor shadowColor_;
    kit::CGSize shadowOffset_;
    kit::CGFloat shadowRadius_;
    float shadowOpacity_;
};

}  // namespace app
