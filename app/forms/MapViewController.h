#pragma once

#include <memory>
#include <string>

#include "services/MKMapView.h"
#include "services/MapCoordinates.h"
#include "services/forms/RowController.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIImageView.h"
#include "uikit/UIViewController.h"

namespace app {

// "lat, lng", each with exactly four fraction digits and Latin digits.
std::string coordinateText(const kit::CLLocationCoordinate2D& coordinate);

// A map under a pin that stays at the centre; Done writes the centre into the row.
class MapViewController : public kit::UIViewController,
                          public kit::TypedRowControllerType<kit::CLLocationCoordinate2D> {
  public:
    MapViewController();
    explicit MapViewController(DismissCallback callback);

    static constexpr kit::CGFloat width = 10;
    static constexpr kit::CGFloat height = 5;

    // Made on first use; replaceable.
    std::shared_ptr<kit::MKMapView> mapView();
    void setMapView(std::shared_ptr<kit::MKMapView> view) { mapView_ = std::move(view); }
    std::shared_ptr<kit::UIImageView> pinView();
    void setPinView(std::shared_ptr<kit::UIImageView> view) { pinView_ = std::move(view); }
    const kit::UIBezierPath& ellipse();
    void setEllipse(kit::UIBezierPath path) { ellipse_ = std::move(path); }
    std::shared_ptr<kit::CAShapeLayer> ellipsisLayer();
    void setEllipsisLayer(std::shared_ptr<kit::CAShapeLayer> layer) { ellipsisLayer_ = std::move(layer); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tappedDone(const Sender& sender);
    void updateTitle();
    void regionWillChange(bool animated);
    void regionDidChange(bool animated);

  protected:
    void postInit() override;

  private:
    std::shared_ptr<kit::MKMapView> mapView_;
    std::shared_ptr<kit::UIImageView> pinView_;
    std::optional<kit::UIBezierPath> ellipse_;
    std::shared_ptr<kit::CAShapeLayer> ellipsisLayer_;
};

}  // namespace app
