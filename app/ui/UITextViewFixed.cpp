#include "ui/UITextViewFixed.h"

namespace app {

void UITextViewFixed::setup() {
    // Setting the inset marks the view for layout again; only a real change may do that, or every layout
    // pass would schedule the next one.
    if (textContainerInset() != kit::UIEdgeInsets::zero()) setTextContainerInset(kit::UIEdgeInsets::zero());
    textContainer().lineFragmentPadding = 0;
}

void UITextViewFixed::layoutSubviews() {
    kit::UITextView::layoutSubviews();
    setup();
}

}  // namespace app
