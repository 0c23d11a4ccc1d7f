/*
 * Keeps a cell's layers stacked and sized: the background at the bottom, the selected background
 * above it, then the content view. Both state setters and the selected background's setter end in
 * updateSelectionBackground, which puts that view in or takes it out according to the two flags.
 * postInit has to run before layout or highlighting, because both rely on the content view it
 * makes.
 */
#include "uikit/UICollectionViewCell.h"

#include "uikit/DescribeText.h"

namespace kit {

UICollectionViewCell::UICollectionViewCell() : UICollectionViewCell(CGRect::zero()) {}

UICollectionViewCell::UICollectionViewCell(const CGRect& frame) : UICollectionReusableView(frame) {}

UICollectionViewCell::UICollectionViewCell(const Coder& coder) : UICollectionReusableView(coder) {}

void UICollectionViewCell::postInit() {
    UICollectionReusableView::postInit();
    contentView_ = make<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(contentView_);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_) return;
    backgroundView_->setFrame(bounds());
    // Index 0 keeps it beneath a selected background that is already showing.
    insertSubview(backgroundView_, 0);
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (view == selectedBackgroundView_) return;
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // A cell that is already selected or highlighted shows the new view at once.
    updateSelectionBackground();
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    updateSelectionBackground();
}

void UICollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateSelectionBackground();
}

void UICollectionViewCell::updateSelectionBackground() {
    if (!selectedBackgroundView_) return;
    // Either flag is enough, so the view stays when a highlight ends on a selected cell.
    if (!selected_ && !highlighted_) {
        selectedBackgroundView_->removeFromSuperview();
        return;
    }
    // Already in place, as when selection follows a highlight; layoutSubviews keeps its frame
    // current.
    if (selectedBackgroundView_->superview().get() == this) return;
    selectedBackgroundView_->setFrame(bounds());
    insertSubviewBelow(selectedBackgroundView_, contentView_);
}

void UICollectionViewCell::layoutSubviews() {
    contentView_->setFrame(bounds());
    if (backgroundView_) backgroundView_->setFrame(bounds());
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

std::string UICollectionViewCell::describeContent() const {
    std::string line = UICollectionReusableView::describeContent();
    if (selected_) appendPart(line, "selected");
    if (highlighted_) appendPart(line, "highlighted");
    return line;
}

}  // namespace kit
