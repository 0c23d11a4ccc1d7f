#pragma once

#include <memory>
#include <string>

#include "uikit/UIView.h"

namespace kit {

// A container controller's own view: its layout pass asks the owner to place the bar and the content.
template <class Owner>
class LayoutContainerView : public UIView {
  public:
    LayoutContainerView(const CGRect& frame, std::weak_ptr<Owner> owner)
        : UIView(frame), owner_(std::move(owner)) {}
    void layoutSubviews() override {
        if (auto owner = owner_.lock()) owner->layoutContent();
    }
    std::string className() const override { return "UILayoutContainerView"; }

  private:
    std::weak_ptr<Owner> owner_;
};

}  // namespace kit
