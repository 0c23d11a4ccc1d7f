#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "forms/HandleMapSearch.h"
#include "forms/MapAddressPicker.h"
#include "services/CLLocationManager.h"
#include "services/MKMapView.h"
#include "services/MKPlacemark.h"
#include "uikit/UIButton.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UISearchController.h"
#include "uikit/UIViewController.h"

namespace app {

// The screen on which the customer picks the point of the delivery address: the map moves under a fixed
// marker (or a long press drops a pin), and the choose button hands the point to the caller and goes back.
// A dropped pin's callout opens driving directions to it. The scene "MyMapViewController" of the main
// storyboard.
class MyMapViewController : public kit::UIViewController,
                            public kit::MKMapViewDelegate,
                            public kit::CLLocationManagerDelegate,
                            public HandleMapSearch,
                            public MapAddressPicker {
  public:
    MyMapViewController();
    explicit MyMapViewController(const kit::Coder& coder);
    explicit MyMapViewController(std::string nibName);

    std::optional<kit::MKPlacemark> selectedPin;
    std::shared_ptr<kit::UISearchController> resultSearchController;
    const std::shared_ptr<kit::CLLocationManager> locationManager;
    std::weak_ptr<kit::MKMapView> mapView;
    std::weak_ptr<kit::UIImageView> img_pin;
    std::weak_ptr<kit::UIButton> btn_chooseAddress;

    // The span of the region the map shows around a chosen point, in degrees.
    static constexpr double kSpan = 0.025;

    void viewDidLoad() override;

    void btn_chooseaddress(const kit::Object::Sender& sender);
    void actionDropPin(const std::shared_ptr<kit::UIGestureRecognizer>& gestureRecognizer);
    void getDirections();
    void dropPinZoomIn(const kit::MKPlacemark& placemark) override;

    void regionWillChangeAnimated(const std::shared_ptr<kit::MKMapView>& mapView, bool animated) override;
    void regionDidChangeAnimated(const std::shared_ptr<kit::MKMapView>& mapView, bool animated) override;
    std::shared_ptr<kit::MKAnnotationView> viewForAnnotation(
        const std::shared_ptr<kit::MKMapView>& mapView,
        const std::shared_ptr<kit::MKAnnotation>& annotation) override;

    void didChangeAuthorization(const std::shared_ptr<kit::CLLocationManager>& manager,
                                kit::CLAuthorizationStatus status) override;
    void didUpdateLocations(const std::shared_ptr<kit::CLLocationManager>& manager,
                            const std::vector<kit::CLLocation>& locations) override;
    void didFailWithError(const std::shared_ptr<kit::CLLocationManager>& manager,
                          const std::string& description) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void setupLocation();
    void setupSearch();
    void showStartingPoint();
    void centre(kit::CLLocationCoordinate2D point);
};

}  // namespace app
