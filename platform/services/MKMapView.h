#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/MKAnnotationView.h"
#include "services/MKPointAnnotation.h"
#include "services/MKUserLocation.h"
#include "services/MapCoordinates.h"
#include "uikit/UIView.h"

namespace kit {

class MKMapView;

// What a map tells its owner. The region calls come in pairs around every change of the region.
class MKMapViewDelegate {
  public:
    virtual ~MKMapViewDelegate() = default;
    virtual void regionWillChangeAnimated(const std::shared_ptr<MKMapView>&, bool /*animated*/) {}
    virtual void regionDidChangeAnimated(const std::shared_ptr<MKMapView>&, bool /*animated*/) {}
    // None: the map draws its own default for the annotation.
    virtual std::shared_ptr<MKAnnotationView> viewForAnnotation(const std::shared_ptr<MKMapView>&,
                                                                const std::shared_ptr<MKAnnotation>&) {
        return nullptr;
    }
};

// Who moved the map: the program through setRegion, or the person dragging it.
enum class MKRegionChangeSource { program, user };

struct MKRegionChange {
    MKCoordinateRegion region;
    bool animated = false;
    MKRegionChangeSource source = MKRegionChangeSource::program;
    bool operator==(const MKRegionChange&) const = default;
};

// A map without tiles: the region it shows, its pins and whether it takes touches. Its dump line gives the
// centre, the span and the pins' titles. Headless a region change happens at once, animated or not; the
// delegate hears "will change" before and "did change" after it, and every change is kept in order.
class MKMapView : public UIView {
  public:
    MKMapView();
    explicit MKMapView(const CGRect& frame);
    explicit MKMapView(const Coder& coder);

    std::shared_ptr<MKMapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MKMapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const MKCoordinateRegion& region() const { return region_; }
    void setRegion(const MKCoordinateRegion& region, bool animated);
    const CLLocationCoordinate2D& centerCoordinate() const { return region_.center; }
    void setCenterCoordinate(CLLocationCoordinate2D center, bool animated);
    // A drag of the map by the person until `center` is in the middle; the span stays.
    void simulateRegionChange(CLLocationCoordinate2D center, bool animated);
    const std::vector<MKRegionChange>& regionChanges() const { return regionChanges_; }

    // The annotations added, in order; the user location is not among them.
    const std::vector<std::shared_ptr<MKAnnotation>>& annotations() const { return annotations_; }
    void addAnnotation(const std::shared_ptr<MKAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<MKAnnotation>& annotation);
    void removeAnnotations();

    // The view the delegate gave for an annotation; none when the map draws its default.
    std::shared_ptr<MKAnnotationView> viewFor(const std::shared_ptr<MKAnnotation>& annotation) const;
    // A view of a removed annotation kept under that identifier, taken out of the pool.
    std::shared_ptr<MKAnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<MKUserLocation>& userLocation() const { return userLocation_; }
    // The device's position as the map learns it; asks the delegate for its view the first time.
    void updateUserLocation(CLLocationCoordinate2D coordinate);

    // A point in the view and the coordinate under it, by a linear projection of the region on the bounds.
    CLLocationCoordinate2D convertToCoordinate(const CGPoint& point) const;
    CGPoint convertToPoint(const CLLocationCoordinate2D& coordinate) const;
    // The same in another view's space (a marker laid over the map, say); none means the window's.
    CLLocationCoordinate2D convertToCoordinate(const CGPoint& point,
                                               const std::shared_ptr<const UIView>& fromView) const;
    CGPoint convertToPoint(const CLLocationCoordinate2D& coordinate,
                           const std::shared_ptr<const UIView>& toView) const;

    // The new region and whether the change was animated.
    std::function<void(const MKCoordinateRegion& region, bool animated)> onRegionChanged;

    // "map center 35.7,51.4 span 0.05,0.05 pins "…", "…" touch off"
    std::string summary() const;

  protected:
    std::string describeContent() const override;
    void layoutSubviews() override;

  private:
    void changeRegion(const MKCoordinateRegion& region, bool animated, MKRegionChangeSource source);
    void attachView(const std::shared_ptr<MKAnnotation>& annotation);
    void detachView(const std::shared_ptr<MKAnnotation>& annotation);

    std::weak_ptr<MKMapViewDelegate> delegate_;
    MKCoordinateRegion region_{{0, 0}, {180, 360}};
    std::vector<MKRegionChange> regionChanges_;
    std::vector<std::shared_ptr<MKAnnotation>> annotations_;
    std::map<std::shared_ptr<MKAnnotation>, std::shared_ptr<MKAnnotationView>> views_;
    std::multimap<std::string, std::shared_ptr<MKAnnotationView>> reusable_;
    std::shared_ptr<MKUserLocation> userLocation_;
    bool showsUserLocation_ = false;
};

}  // namespace kit
