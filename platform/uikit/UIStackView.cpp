/*
 * Keeps an ordered list of arranged views beside the subviews of UIView. Additions go through
 * insertArrangedSubview, which makes the view a subview before listing it; taking it out of the
 * subviews comes back through willRemoveSubview and unlists it.
 */
#include "uikit/UIStackView.h"

#include <algorithm>

namespace kit {

UIStackView::UIStackView() : UIStackView(CGRect::zero()) {}

UIStackView::UIStackView(const CGRect& frame) : UIView(frame) {}

UIStackView::UIStackView(const Coder& coder) : UIView(coder) {}

UIStackView::UIStackView(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews)
    : UIView(CGRect::zero()) {
    // Subviews can only be added once the stack is shared; until then the views wait in the list.
    for (const auto& view : arrangedSubviews) {
        if (view && std::find(arranged_.begin(), arranged_.end(), view) == arranged_.end())
            arranged_.push_back(view);
    }
}

void UIStackView::postInit() {
    UIView::postInit();
    auto waiting = std::move(arranged_);
    arranged_.clear();
    // Each add changes arranged_, so the loop has to walk a separate list.
    for (const auto& view : waiting) addArrangedSubview(view);
}

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) {
    insertArrangedSubview(view, arranged_.size());
}

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    auto it = std::find(arranged_.begin(), arranged_.end(), view);
    // Erased before the index is used, so the index counts places without the view: in [A, B, C],
    // moving A to 2 gives [B, C, A].
    if (it != arranged_.end()) arranged_.erase(it);
    if (view->superview().get() != this) addSubview(view);
    // The view may have been refused (an ancestor of the stack), then it is not arranged either.
    if (view->superview().get() != this) return;
    // addArrangedSubview passes the size from before the erase, so adding A again to [A, B]
    // arrives as 2 and is cut to 1.
    index = std::min(index, arranged_.size());
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    setNeedsLayout();
}

void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
    auto it = std::find(arranged_.begin(), arranged_.end(), view);
    if (it == arranged_.end()) return;
    arranged_.erase(it);
    setNeedsLayout();
}

void UIStackView::willRemoveSubview(const std::shared_ptr<UIView>& subview) {
    UIView::willRemoveSubview(subview);
    removeArrangedSubview(subview);
}

std::string UIStackView::describeContent() const {
    std::string line = axis_ == UILayoutConstraintAxis::vertical ? "vertical" : "horizontal";
    line += " arranged=" + std::to_string(arranged_.size());
    return line;
}

}  // namespace kit
