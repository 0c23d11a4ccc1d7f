#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/MKPointAnnotation.h"
#include "services/MapCoordinates.h"
#include "uikit/UIView.h"

namespace kit {

// A map without tiles: the region it shows, its pins and whether it takes touches. Its dump line gives the
// centre, the span and the pins' titles.
class MKMapView : public UIView {
  public:
    MKMapView();
    explicit MKMapView(const CGRect& frame);
    explicit MKMapView(const Coder& coder);

    const MKCoordinateRegion& region() const { return region_; }
    // Headless the change is at once, animated or not; onRegionChanged hears it.
    void setRegion(const MKCoordinateRegion& region, bool animated);
    const CLLocationCoordinate2D& centerCoordinate() const { return region_.center; }
    void setCenterCoordinate(CLLocationCoordinate2D center, bool animated);

    const std::vector<std::shared_ptr<MKPointAnnotation>>& annotations() const { return annotations_; }
    void addAnnotation(const std::shared_ptr<MKPointAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<MKPointAnnotation>& annotation);
    void removeAnnotations();

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows) { showsUserLocation_ = shows; }

    // A point in the view and the coordinate under it, by a linear projection of the region on the bounds.
    CLLocationCoordinate2D convertToCoordinate(const CGPoint& point) const;
    CGPoint convertToPoint(const CLLocationCoordinate2D& coordinate) const;

    // The new region and whether the change was animated.
    std::function<void(const MKCoordinateRegion& region, bool animated)> onRegionChanged;

    // "map center 35.7,51.4 span 0.05,0.05 pins "…", "…" touch off"
    std::string summary() const;

  protected:
    std::string describeContent() const override;

  private:
    MKCoordinateRegion region_{{0, 0}, {180, 360}};
    std::vector<std::shared_ptr<MKPointAnnotation>> annotations_;
    bool showsUserLocation_ = false;
};

}  // namespace kit
