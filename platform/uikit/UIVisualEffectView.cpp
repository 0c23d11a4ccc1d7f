/*
 * Holds an effect and a content subview, and does no drawing of its own here. postInit() creates
 * the subview at full bounds with both sides flexible, so later resizes carry it along.
 */
#include "uikit/UIVisualEffectView.h"

namespace kit {

UIVisualEffectView::UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect)
    : UIView(CGRect::zero()), effect_(std::move(effect)) {}

UIVisualEffectView::UIVisualEffectView(const Coder& coder) : UIView(coder) {}

void UIVisualEffectView::postInit() {
    UIView::postInit();
    contentView_ = make<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(contentView_);
}

// The number after blur= is the style's enum value.
std::string UIVisualEffectView::describeContent() const {
    auto blur = std::dynamic_pointer_cast<UIBlurEffect>(effect_);
    if (!blur) return effect_ ? "effect" : "no effect";
    return "blur=" + std::to_string(static_cast<int>(blur->style()));
}

}  // namespace kit
