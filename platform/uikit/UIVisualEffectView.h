#pragma once

#include <memory>

#include "uikit/UIBlurEffect.h"
#include "uikit/UIView.h"

namespace kit {

// A view that blurs what lies behind it. Its own subviews go into the content view, which always fills it.
class UIVisualEffectView : public UIView {
  public:
    explicit UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect);
    explicit UIVisualEffectView(const Coder& coder);

    const std::shared_ptr<UIVisualEffect>& effect() const { return effect_; }
    void setEffect(std::shared_ptr<UIVisualEffect> effect) { effect_ = std::move(effect); }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    std::shared_ptr<UIVisualEffect> effect_;
    std::shared_ptr<UIView> contentView_;
};

}  // namespace kit
