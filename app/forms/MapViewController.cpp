/*
 * Lets the user choose a point by moving a map under a fixed pin. viewDidLoad stacks the map, a
 * small shadow ellipse and the pin, and starts at the row's value if there is one; viewWillAppear
 * places pin and shadow at the map's centre. Each region change lifts and drops the pin and
 * refreshes the coordinates in the title. Done turns the shadow's position back into a coordinate,
 * stores it in the row and calls the dismiss callback.
 */
#include "forms/MapViewController.h"

#include <cstdio>

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

constexpr double kRegionMeters = 400;
constexpr kit::CGFloat kLift = 10;

// Rounds rather than cuts, and pads with zeros: 35.68919 becomes "35.6892" and 51.5 becomes
// "51.5000".
std::string fourDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

std::string coordinateText(const kit::CLLocationCoordinate2D& coordinate) {
    return fourDigits(coordinate.latitude) + ", " + fourDigits(coordinate.longitude);
}

MapViewController::MapViewController() = default;

MapViewController::MapViewController(DismissCallback callback) {
    setOnDismissCallback(std::move(callback));
}

void MapViewController::postInit() {
    kit::UIViewController::postInit();
    // The name must match the one given to the Done button in viewDidLoad.
    registerAction("tappedDone:", [this](const Sender& sender) { tappedDone(sender); });
}

std::shared_ptr<kit::MKMapView> MapViewController::mapView() {
    if (!mapView_) {
        mapView_ = kit::make<kit::MKMapView>(view()->bounds());
        mapView_->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                                      kit::UIViewAutoresizing::flexibleHeight);
    }
    return mapView_;
}

std::shared_ptr<kit::UIImageView> MapViewController::pinView() {
    if (!pinView_) {
        pinView_ = kit::make<kit::UIImageView>(kit::CGRect{0, 0, 50, 50});
        // Template mode makes the image take the tint colour set below. Without the asset the view
        // stays empty, but the rest of the screen still works.
        if (auto image = kit::UIImage::named("map_pin"))
            pinView_->setImage(image->withRenderingMode(kit::UIImageRenderingMode::alwaysTemplate));
        pinView_->setTintColor(view()->tintColor());
        pinView_->setBackgroundColor(kit::UIColor::clear());
        pinView_->setClipsToBounds(true);
        pinView_->setContentMode(kit::UIViewContentMode::scaleAspectFit);
        pinView_->setUserInteractionEnabled(false);
    }
    return pinView_;
}

const kit::UIBezierPath& MapViewController::ellipse() {
    // ellipsisLayer reads this path once, when it is made, so a path set after that does not
    // change the layer.
    if (!ellipse_) ellipse_ = kit::UIBezierPath::ovalIn({0, 0, width, height});
    return *ellipse_;
}

std::shared_ptr<kit::CAShapeLayer> MapViewController::ellipsisLayer() {
    if (!ellipsisLayer_) {
        ellipsisLayer_ = kit::make<kit::CAShapeLayer>();
        ellipsisLayer_->setBounds({0, 0, width, height});
        ellipsisLayer_->setPath(ellipse());
        ellipsisLayer_->setFillColor(kit::UIColor::gray());
        ellipsisLayer_->setStrokeColor(kit::UIColor::gray());
        ellipsisLayer_->setLineWidth(1);
        ellipsisLayer_->setMiterLimit(10);
    }
    return ellipsisLayer_;
}

void MapViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    auto map = mapView();
    view()->addSubview(map);
    // The controller owns the map and the map owns this callback; a strong reference would keep
    // both alive for good.
    std::weak_ptr<MapViewController> weak = sharedAs<MapViewController>();
    map->onRegionChanged = [weak](const kit::MKCoordinateRegion&, bool animated) {
        // Headless the region moves at once, so the start and the end of the change come together.
        if (auto screen = weak.lock()) {
            screen->regionWillChange(animated);
            screen->regionDidChange(animated);
        }
    };
    map->addSubview(pinView());
    // The pin must already be a subview of the map, since its layer is the sibling under which the
    // shadow is placed.
    map->layer()->insertSublayerBelow(ellipsisLayer(), pinView()->layer());
    navigationItem()->setRightBarButtonItem(kit::make<kit::UIBarButtonItem>(
        kit::UIBarButtonSystemItem::done, sharedAs<kit::Object>(), "tappedDone:"));
    auto held = row();
    if (held && held->value()) {
        // The callback is already set, so this first move can run it too.
        map->setRegion(
            kit::MKCoordinateRegion::makeWithDistance(*held->value(), kRegionMeters, kRegionMeters), true);
    } else {
        map->setShowsUserLocation(true);
    }
    updateTitle();
}

void MapViewController::viewWillAppear(bool animated) {
    kit::UIViewController::viewWillAppear(animated);
    auto map = mapView();
    const kit::CGPoint point = map->convertTo(map->convertToPoint(map->centerCoordinate()), pinView());
    // Raised by half its height so that the pin's foot marks the point: with a height of 50 and a
    // point at y 300, the centre goes to y 275.
    pinView()->setCenter({point.x, point.y - pinView()->bounds().height() / 2});
    ellipsisLayer()->setPosition(point);
}

void MapViewController::regionWillChange(bool) {
    // The shadow shrinks to half its size while the pin is up. Only its transform changes, so its
    // position still marks the chosen point.
    ellipsisLayer()->setTransform(kit::CATransform3D::scale(0.5, 0.5, 1));
    std::weak_ptr<MapViewController> weak = sharedAs<MapViewController>();
    kit::UIViewAnimation::animate(0.2, [weak] {
        if (auto screen = weak.lock()) {
            auto pin = screen->pinView();
            // Moves relative to where the pin is, so each lift of 10 needs the matching drop in
            // regionDidChange; an unpaired call would leave the pin displaced.
            pin->setCenter({pin->center().x, pin->center().y - kLift});
        }
    });
}

void MapViewController::regionDidChange(bool) {
    ellipsisLayer()->setTransform(kit::CATransform3D::identity());
    std::weak_ptr<MapViewController> weak = sharedAs<MapViewController>();
    kit::UIViewAnimation::animate(0.2, [weak] {
        if (auto screen = weak.lock()) {
            auto pin = screen->pinView();
            pin->setCenter({pin->center().x, pin->center().y + kLift});
        }
    });
    updateTitle();
}

void MapViewController::updateTitle() {
    setTitle(coordinateText(mapView()->centerCoordinate()));
}

void MapViewController::tappedDone(const Sender&) {
    // Read from the shadow, not the pin, whose centre lies above the point.
    const kit::CLLocationCoordinate2D centre = mapView()->convertToCoordinate(ellipsisLayer()->position());
    // Stored before the callback, so the row already has the new point when the screen closes.
    if (auto held = row()) held->setValue(centre);
    if (const auto& callback = onDismissCallback()) callback(sharedAs<kit::UIViewController>());
}

}  // namespace app
