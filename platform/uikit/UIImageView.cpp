/*
 * Holds a normal and a highlighted image, measures itself by the normal one and describes the one
 * displayed.
 */
#include "uikit/UIImageView.h"

namespace kit {

UIImageView::UIImageView() : UIImageView(CGRect::zero()) {}

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(const Coder& coder) : UIView(coder) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(CGRect{CGPoint::zero(), image ? image->size() : CGSize::zero()}) {
    // The delegated constructor has already read the size, so the image can be moved now.
    image_ = std::move(image);
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    setNeedsLayout();
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const {
    // A highlighted view without a highlighted image falls back to the normal one.
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

CGSize UIImageView::intrinsicContentSize() const {
    if (!image_) return {noIntrinsicMetric, noIntrinsicMetric};
    return image_->size();
}

CGSize UIImageView::sizeThatFits(const CGSize& size) const {
    // The offered size is ignored when there is an image.
    return image_ ? image_->size() : UIView::sizeThatFits(size);
}

std::string UIImageView::describeContent() const {
    auto shown = displayedImage();
    return shown ? shown->describe() : std::string("no image");
}

}  // namespace kit
