#pragma once

#include "uikit/UITextView.h"

namespace app {

// A text view whose text starts flush at its top-left edge: no container inset and no line padding,
// restored at every layout pass whatever was set in between.
class UITextViewFixed : public kit::UITextView {
  public:
    UITextViewFixed() = default;
    explicit UITextViewFixed(const kit::CGRect& frame) : kit::UITextView(frame) {}
    explicit UITextViewFixed(const kit::Coder& coder) : kit::UITextView(coder) {}

    virtual void setup();
    void layoutSubviews() override;
};

}  // namespace app
