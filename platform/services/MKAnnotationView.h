#pragma once

#include <memory>
#include <string>

#include "services/MKAnnotation.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

namespace kit {

// The view a map shows for one annotation: its image and, when it shows a callout, the callout's accessory
// views. The map keeps views of removed annotations for reuse by identifier.
class MKAnnotationView : public UIView {
  public:
    MKAnnotationView(std::shared_ptr<MKAnnotation> annotation, std::string reuseIdentifier);

    std::shared_ptr<MKAnnotation> annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MKAnnotation> annotation) { annotation_ = std::move(annotation); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    std::shared_ptr<UIImage> image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }

    // The callout's accessories are subviews of this view, so a tap on them reaches their targets.
    std::shared_ptr<UIView> leftCalloutAccessoryView() const { return left_.lock(); }
    void setLeftCalloutAccessoryView(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> rightCalloutAccessoryView() const { return right_.lock(); }
    void setRightCalloutAccessoryView(const std::shared_ptr<UIView>& view);

    // Called before the map hands the view out again.
    virtual void prepareForReuse() {}

  protected:
    std::string describeContent() const override;

  private:
    void replaceAccessory(std::weak_ptr<UIView>& slot, const std::shared_ptr<UIView>& view);

    std::shared_ptr<MKAnnotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<UIImage> image_;
    bool canShowCallout_ = false;
    std::weak_ptr<UIView> left_;
    std::weak_ptr<UIView> right_;
};

// The classic pin. It only names the kind; everything it needs is in the base.
class MKPinAnnotationView : public MKAnnotationView {
  public:
    using MKAnnotationView::MKAnnotationView;
};

}  // namespace kit
