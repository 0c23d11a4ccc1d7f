#include "services/MKMapView.h"

#include <algorithm>
#include <charconv>

namespace kit {

namespace {

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}

}  // namespace

MKMapView::MKMapView() : MKMapView(CGRect::zero()) {}

MKMapView::MKMapView(const CGRect& frame) : UIView(frame) {}

MKMapView::MKMapView(const Coder& coder) : UIView(coder) {}

void MKMapView::setRegion(const MKCoordinateRegion& region, bool animated) {
    region_ = region;
    if (onRegionChanged) onRegionChanged(region_, animated);
}

void MKMapView::setCenterCoordinate(CLLocationCoordinate2D center, bool animated) {
    setRegion({center, region_.span}, animated);
}

void MKMapView::addAnnotation(const std::shared_ptr<MKPointAnnotation>& annotation) {
    if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end())
        return;
    annotations_.push_back(annotation);
}

void MKMapView::removeAnnotation(const std::shared_ptr<MKPointAnnotation>& annotation) {
    annotations_.erase(std::remove(annotations_.begin(), annotations_.end(), annotation), annotations_.end());
}

void MKMapView::removeAnnotations() {
    annotations_.clear();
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

std::string MKMapView::summary() const {
    std::string line = "map center " + number(region_.center.latitude) + "," +
                       number(region_.center.longitude) + " span " + number(region_.span.latitudeDelta) +
                       "," + number(region_.span.longitudeDelta);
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
