/*
 * Builds a header or footer view from a content view that fills it and a title label made on first
 * request. postInit must run before textLabel or layoutSubviews, since both reach through
 * contentView_.
 */
#include "uikit/UITableViewHeaderFooterView.h"

#include <algorithm>

namespace kit {

namespace {
constexpr CGFloat kMargin = 15;
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView() : UITableViewHeaderFooterView(std::nullopt) {}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::optional<std::string> reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)) {}

void UITableViewHeaderFooterView::postInit() {
    UIView::postInit();
    contentView_ = make<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(contentView_);
}

std::shared_ptr<UILabel> UITableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = make<UILabel>();
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

void UITableViewHeaderFooterView::layoutSubviews() {
    contentView_->setFrame(bounds());
    if (textLabel_) {
        CGRect content = contentView_->bounds();
        // Content 320 wide gives a label 290 wide at x 15; content narrower than 30 gives width 0,
        // not a negative one.
        textLabel_->setFrame(
            {kMargin, 0, std::max<CGFloat>(0, content.width() - 2 * kMargin), content.height()});
    }
}

}  // namespace kit
