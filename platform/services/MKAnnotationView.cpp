#include "services/MKAnnotationView.h"

namespace kit {

MKAnnotationView::MKAnnotationView(std::shared_ptr<MKAnnotation> annotation, std::string reuseIdentifier)
    : UIView(CGRect::zero()),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void MKAnnotationView::setLeftCalloutAccessoryView(const std::shared_ptr<UIView>& view) {
    replaceAccessory(left_, view);
}

void MKAnnotationView::setRightCalloutAccessoryView(const std::shared_ptr<UIView>& view) {
    replaceAccessory(right_, view);
}

void MKAnnotationView::replaceAccessory(std::weak_ptr<UIView>& slot, const std::shared_ptr<UIView>& view) {
    if (auto old = slot.lock(); old && old != view) old->removeFromSuperview();
    slot = view;
    if (view) addSubview(view);
}

std::string MKAnnotationView::describeContent() const {
    std::string line = "pin";
    if (annotation_ && !annotation_->title().empty()) line += " \"" + annotation_->title() + "\"";
    if (image_) line += " image " + image_->name();
    if (canShowCallout_) line += " callout";
    return line;
}

}  // namespace kit
