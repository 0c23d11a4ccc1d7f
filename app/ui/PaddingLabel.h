#pragma once

#include "uikit/UILabel.h"

namespace app {

// A label with inner margins around its text. Changing a margin neither redraws nor re-measures the label:
// the new value shows at the next drawing or size query.
class PaddingLabel : public kit::UILabel {
  public:
    static constexpr kit::CGFloat kDefaultInset = 5;

    PaddingLabel();
    explicit PaddingLabel(const kit::CGRect& frame);
    explicit PaddingLabel(const kit::Coder& coder);

    virtual kit::CGFloat topInset() const { return topInset_; }
    virtual void setTopInset(kit::CGFloat inset) { topInset_ = inset; }
    virtual kit::CGFloat bottomInset() const { return bottomInset_; }
    virtual void setBottomInset(kit::CGFloat inset) { bottomInset_ = inset; }
    virtual kit::CGFloat leftInset() const { return leftInset_; }
    virtual void setLeftInset(kit::CGFloat inset) { leftInset_ = inset; }
    virtual kit::CGFloat rightInset() const { return rightInset_; }
    virtual void setRightInset(kit::CGFloat inset) { rightInset_ = inset; }

    void drawText(const kit::CGRect& rect) override;
    kit::CGSize intrinsicContentSize() const override;

  private:
    kit::CGFloat topInset_ = kDefaultInset;
    kit::CGFloat bottomInset_ = kDefaultInset;
    kit::CGFloat leftInset_ = kDefaultInset;
    kit::CGFloat rightInset_ = kDefaultInset;
};

}  // namespace app
