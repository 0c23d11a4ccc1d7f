/*
 * Draws the text in a rectangle shrunk by the four insets and adds the same insets to the reported
 * size, so a label sized to its content keeps room for its text.
 */
#include "ui/PaddingLabel.h"

namespace app {

PaddingLabel::PaddingLabel() : PaddingLabel(kit::CGRect::zero()) {}

PaddingLabel::PaddingLabel(const kit::CGRect& frame) : kit::UILabel(frame) {}

PaddingLabel::PaddingLabel(const kit::Coder& coder) : kit::UILabel(coder) {}

void PaddingLabel::drawText(const kit::CGRect& rect) {
    const kit::CGFloat top = topInset();
    const kit::CGFloat left = leftInset();
    const kit::CGFloat bottom = bottomInset();
    const kit::CGFloat right = rightInset();
    // With insets of 5, a 100 by 30 rectangle at 0,0 becomes 90 by 20 at 5,5.
    kit::UILabel::drawText({rect.origin.x + left, rect.origin.y + top, rect.size.width - (left + right),
                            rect.size.height - (top + bottom)});
}

kit::CGSize PaddingLabel::intrinsicContentSize() const {
    const kit::CGSize natural = kit::UILabel::intrinsicContentSize();
    return {natural.width + (leftInset() + rightInset()), natural.height + (topInset() + bottomInset())};
}

}  // namespace app
