#include "services/MKMapView.h"

#include <algorithm>
#include <charconv>

#include "foundation/Text.h"

namespace kit {

namespace {

// Annotation views are drawn this size around their point.
constexpr CGFloat kPinSize = 30;

}  // namespace

MKMapView::MKMapView() : MKMapView(CGRect::zero()) {}

MKMapView::MKMapView(const CGRect& frame) : UIView(frame), userLocation_(make<MKUserLocation>()) {}

MKMapView::MKMapView(const Coder& coder) : UIView(coder), userLocation_(make<MKUserLocation>()) {}

void MKMapView::setRegion(const MKCoordinateRegion& region, bool animated) {
    changeRegion(region, animated, MKRegionChangeSource::program);
}

void MKMapView::setCenterCoordinate(CLLocationCoordinate2D center, bool animated) {
    setRegion({center, region_.span}, animated);
}

void MKMapView::simulateRegionChange(CLLocationCoordinate2D center, bool animated) {
    changeRegion({center, region_.span}, animated, MKRegionChangeSource::user);
}

void MKMapView::changeRegion(const MKCoordinateRegion& region, bool animated, MKRegionChangeSource source) {
    auto self = sharedAs<MKMapView>();
    if (auto listener = delegate()) listener->regionWillChangeAnimated(self, animated);
    region_ = region;
    regionChanges_.push_back({region_, animated, source});
    setNeedsLayout();
    if (onRegionChanged) onRegionChanged(region_, animated);
    if (auto listener = delegate()) listener->regionDidChangeAnimated(self, animated);
}

void MKMapView::addAnnotation(const std::shared_ptr<MKAnnotation>& annotation) {
    if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end())
        return;
    annotations_.push_back(annotation);
    attachView(annotation);
}

void MKMapView::removeAnnotation(const std::shared_ptr<MKAnnotation>& annotation) {
    const auto found = std::find(annotations_.begin(), annotations_.end(), annotation);
    if (found == annotations_.end()) return;
    annotations_.erase(found);
    detachView(annotation);
}

void MKMapView::removeAnnotations() {
    for (const auto& annotation : std::vector(annotations_)) removeAnnotation(annotation);
}

void MKMapView::attachView(const std::shared_ptr<MKAnnotation>& annotation) {
    auto listener = delegate();
    if (!listener) return;
    auto view = listener->viewForAnnotation(sharedAs<MKMapView>(), annotation);
    if (!view) return;
    view->setAnnotation(annotation);
    views_[annotation] = view;
    addSubview(view);
    setNeedsLayout();
}

void MKMapView::detachView(const std::shared_ptr<MKAnnotation>& annotation) {
    const auto found = views_.find(annotation);
    if (found == views_.end()) return;
    auto view = found->second;
    views_.erase(found);
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty()) reusable_.emplace(view->reuseIdentifier(), view);
}

std::shared_ptr<MKAnnotationView> MKMapView::viewFor(const std::shared_ptr<MKAnnotation>& annotation) const {
    const auto found = views_.find(annotation);
    return found == views_.end() ? nullptr : found->second;
}

std::shared_ptr<MKAnnotationView> MKMapView::dequeueReusableAnnotationView(const std::string& identifier) {
    const auto found = reusable_.find(identifier);
    if (found == reusable_.end()) return nullptr;
    auto view = found->second;
    reusable_.erase(found);
    view->prepareForReuse();
    return view;
}

void MKMapView::setShowsUserLocation(bool shows) {
    if (showsUserLocation_ == shows) return;
    showsUserLocation_ = shows;
    if (!shows) {
        detachView(userLocation_);
    } else if (userLocation_->isUpdating()) {
        attachView(userLocation_);
    }
}

void MKMapView::updateUserLocation(CLLocationCoordinate2D coordinate) {
    const bool first = !userLocation_->isUpdating();
    userLocation_->setCoordinate(coordinate);
    userLocation_->setUpdating(true);
    if (first && showsUserLocation_) attachView(userLocation_);
    setNeedsLayout();
}

void MKMapView::layoutSubviews() {
    for (const auto& [annotation, view] : views_) {
        const CGPoint at = convertToPoint(annotation->coordinate());
        view->setFrame({at.x - kPinSize / 2, at.y - kPinSize, kPinSize, kPinSize});
    }
}

CLLocationCoordinate2D MKMapView::convertToCoordinate(const CGPoint& point) const {
    const CGRect area = bounds();
    if (area.size.width <= 0 || area.size.height <= 0) return region_.center;
    const double dx = point.x / area.size.width - 0.5;
    const double dy = point.y / area.size.height - 0.5;
    return {region_.center.latitude - dy * region_.span.latitudeDelta,
            region_.center.longitude + dx * region_.span.longitudeDelta};
}

CGPoint MKMapView::convertToPoint(const CLLocationCoordinate2D& coordinate) const {
    const CGRect area = bounds();
    const double x =
        region_.span.longitudeDelta == 0
            ? 0.5
            : (coordinate.longitude - region_.center.longitude) / region_.span.longitudeDelta + 0.5;
    const double y = region_.span.latitudeDelta == 0
                         ? 0.5
                         : (region_.center.latitude - coordinate.latitude) / region_.span.latitudeDelta + 0.5;
    return {CGFloat(x * area.size.width), CGFloat(y * area.size.height)};
}

CLLocationCoordinate2D MKMapView::convertToCoordinate(const CGPoint& point,
                                                      const std::shared_ptr<const UIView>& fromView) const {
    return convertToCoordinate(convertFrom(point, fromView));
}

CGPoint MKMapView::convertToPoint(const CLLocationCoordinate2D& coordinate,
                                  const std::shared_ptr<const UIView>& toView) const {
    return convertTo(convertToPoint(coordinate), toView);
}

std::string MKMapView::summary() const {
    std::string line = "map center " + text::degreesText(region_.center.latitude) + "," +
                       text::degreesText(region_.center.longitude) + " span " +
                       text::degreesText(region_.span.latitudeDelta) + "," +
                       text::degreesText(region_.span.longitudeDelta);
    if (!annotations_.empty()) {
        line += " pins";
        for (std::size_t i = 0; i < annotations_.size(); ++i)
            line += std::string(i ? ", " : " ") + "\"" + annotations_[i]->title() + "\"";
    }
    line += isUserInteractionEnabled() ? " touch on" : " touch off";
    return line;
}

std::string MKMapView::describeContent() const {
    return summary();
}

}  // namespace kit
