/*
 * Keeps a bar's button items and look, and reports them in the view's one-line description.
 */
#include "uikit/UIToolbar.h"

#include "uikit/DescribeText.h"

namespace kit {

UIToolbar::UIToolbar() : UIToolbar(CGRect::zero()) {}

UIToolbar::UIToolbar(const CGRect& frame) : UIView(frame) {}

UIToolbar::UIToolbar(const Coder& coder) : UIView(coder) {}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    items_ = std::move(items);
    setNeedsLayout();
}

// The size passed in is ignored: a bar 320 wide answers 320 by 44 for any argument.
CGSize UIToolbar::sizeThatFits(const CGSize&) const {
    return {bounds().width(), barHeight};
}

std::string UIToolbar::describeContent() const {
    std::string line = "items=" + std::to_string(items_.size());
    if (!translucent_) appendPart(line, "opaque");
    if (barTint_) appendPart(line, "bar=" + barTint_->hexText());
    return line;
}

}  // namespace kit
