#pragma once

#include <memory>

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

namespace kit {

// Shows one image, fitted by the content mode; a template image is drawn in the view's tint. Image views
// take no touches unless told to.
class UIImageView : public UIView {
  public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    explicit UIImageView(const Coder& coder);
    // Sized to the image, at the origin.
    explicit UIImageView(std::shared_ptr<UIImage> image);

    const std::shared_ptr<UIImage>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // The image on screen now: the highlighted one while highlighted, if there is one.
    std::shared_ptr<UIImage> displayedImage() const;

    // The one remote load under way for this view, owned by whoever started it: starting another load
    // replaces it, so the older one can tell it was superseded.
    const std::shared_ptr<void>& pendingLoad() const { return pendingLoad_; }
    void setPendingLoad(std::shared_ptr<void> load) { pendingLoad_ = std::move(load); }

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(const CGSize& size) const override;

  protected:
    std::string describeContent() const override;

  private:
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    std::shared_ptr<void> pendingLoad_;
};

}  // namespace kit
