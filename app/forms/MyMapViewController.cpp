/*
 * Lets the user pick an address on a map and hands the point to chooseAddressCB. The answer is
 * currentLocation, which may come from the caller, from the first location fix, from a gesture on
 * the map or from the map's centre after a move. selectedPin is kept apart from it: it is the
 * place last pinned, and the one directions lead to. viewDidLoad sets up location, then search,
 * then the starting point.
 */
#include "forms/MyMapViewController.h"

#include "forms/LocationSearchTable.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "services/MKMapItem.h"
#include "ui/GlobalFunctions.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kSearchScene = "LocationSearchTable";
constexpr const char* kPinIdentifier = "pin";
constexpr kit::TimeInterval kMarkerAnimation = 0.2;
constexpr double kErrorBannerSeconds = 5;

}  // namespace

// All three constructors make the manager, because setupLocation uses it without a null check.
MyMapViewController::MyMapViewController() : locationManager(kit::make<kit::CLLocationManager>()) {}

MyMapViewController::MyMapViewController(const kit::Coder& coder)
    : kit::UIViewController(coder), locationManager(kit::make<kit::CLLocationManager>()) {}

MyMapViewController::MyMapViewController(std::string nibName)
    : kit::UIViewController(std::move(nibName)), locationManager(kit::make<kit::CLLocationManager>()) {}

void MyMapViewController::postInit() {
    kit::UIViewController::postInit();
    registerAction("btn_chooseaddress:", &MyMapViewController::btn_chooseaddress);
    registerAction("actionDropPinWithGestureRecognizer:", [this](const Sender& sender) {
        // A sender that is no gesture recognizer becomes null here, and actionDropPin ignores it.
        actionDropPin(std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender));
    });
    registerAction("getDirections", [this](const Sender&) { getDirections(); });
    // By name the placemark comes as the map item that holds it.
    registerAction("dropPinZoomInPlacemark:", [this](const Sender& sender) {
        if (auto item = std::dynamic_pointer_cast<kit::MKMapItem>(sender)) dropPinZoomIn(item->placemark());
    });
}

void MyMapViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    setupLocation();
    setupSearch();
    showStartingPoint();
}

void MyMapViewController::setupLocation() {
    if (auto map = mapView.lock()) map->setDelegate(sharedAs<MyMapViewController>());
    locationManager->setDelegate(sharedAs<MyMapViewController>());
    locationManager->setDesiredAccuracy(kit::CLLocationAccuracy::best);
    // The answer may come only after this method has ended; didChangeAuthorization then asks for
    // the location again.
    locationManager->requestWhenInUseAuthorization();
    locationManager->requestLocation();
    // Updates are never stopped; after the first fix they change nothing.
    if (kit::CLLocationManager::authorizationStatus() == kit::CLAuthorizationStatus::authorizedWhenInUse)
        locationManager->startUpdatingLocation();
}

void MyMapViewController::setupSearch() {
    // Without a storyboard there is no table: the search controller is still made, but with no
    // results screen and no updater.
    auto table =
        storyboard() ? storyboard()->instantiateViewController<LocationSearchTable>(kSearchScene) : nullptr;
    resultSearchController = kit::make<kit::UISearchController>(table);
    resultSearchController->setSearchResultsUpdater(table);
    const auto& bar = resultSearchController->searchBar();
    bar->sizeToFit();
    bar->setHidden(true);
    bar->setPlaceholder(kit::localized("جستجو محل"));
    navigationItem()->setTitleView(bar);
    resultSearchController->setHidesNavigationBarDuringPresentation(false);
    resultSearchController->setDimsBackgroundDuringPresentation(true);
    setDefinesPresentationContext(true);
    if (!table) return;
    // The table starts no search until it has a map, and without the delegate a chosen place would
    // go nowhere.
    table->mapView = mapView;
    table->handleMapSearchDelegate = sharedAs<MyMapViewController>();
}

void MyMapViewController::showStartingPoint() {
    // With a starting point given, didUpdateLocations ignores the fixes that arrive later, so they
    // do not pull the map away.
    if (!currentLocation) return;
    centre(*currentLocation);
    dropPinZoomIn(kit::MKPlacemark(*currentLocation));
}

void MyMapViewController::centre(kit::CLLocationCoordinate2D point) {
    // The span is in degrees of latitude and longitude, not in metres.
    if (auto map = mapView.lock()) map->setRegion({point, {kSpan, kSpan}}, true);
}

void MyMapViewController::btn_chooseaddress(const kit::Object::Sender&) {
    // With no point yet, an error banner shows for five seconds and the picker stays open.
    if (!currentLocation) {
        GlobalFunctions::showError(kit::localized("لطفا محل مورد نظرتان را انتخاب کنید."),
                                   navigationController(), kErrorBannerSeconds);
        return;
    }
    // The caller gets the point before the picker is popped.
    if (chooseAddressCB) chooseAddressCB(*currentLocation);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void MyMapViewController::actionDropPin(const std::shared_ptr<kit::UIGestureRecognizer>& gestureRecognizer) {
    auto map = mapView.lock();
    if (!map || !gestureRecognizer) return;
    const auto touched = map->convertToCoordinate(gestureRecognizer->location(map));
    // This point is the answer until the end of a later map move replaces it with the centre.
    currentLocation = touched;
    dropPinZoomIn(kit::MKPlacemark(touched));
}

void MyMapViewController::getDirections() {
    // Nothing has been pinned yet, so there is nowhere to lead to.
    if (!selectedPin) return;
    kit::MKMapItem(*selectedPin)
        .openInMaps({{std::string(kit::MKLaunchOptionsDirectionsModeKey),
                      std::string(kit::MKLaunchOptionsDirectionsModeDriving)}});
}

void MyMapViewController::dropPinZoomIn(const kit::MKPlacemark& placemark) {
    // Set before the map is checked, so getDirections knows the place even when no map is there.
    // Neither currentLocation nor the visible region changes here.
    selectedPin = placemark;
    auto map = mapView.lock();
    if (!map) return;
    // Clearing first keeps a single pin on the map, so the callout's directions button leads to
    // the pin it belongs to.
    map->removeAnnotations();
    auto annotation = kit::make<kit::MKPointAnnotation>();
    annotation->setCoordinate(placemark.coordinate);
    annotation->setTitle(placemark.name.value_or(""));
    // The subtitle needs both fields; with only one of them it is left unset.
    if (placemark.locality && placemark.administrativeArea)
        annotation->setSubtitle(*placemark.locality + " " + *placemark.administrativeArea);
    map->addAnnotation(annotation);
}

// While the map moves, the marker grows to 1.2 times its size and fades to 0.8;
// regionDidChangeAnimated undoes both.
void MyMapViewController::regionWillChangeAnimated(const std::shared_ptr<kit::MKMapView>&, bool) {
    std::weak_ptr<kit::UIImageView> marker = img_pin;
    kit::UIView::animate(kMarkerAnimation, [marker] {
        if (auto pin = marker.lock()) {
            pin->setTransform(kit::CGAffineTransform::scale(1.2, 1.2));
            pin->setAlpha(0.8);
        }
    });
}

void MyMapViewController::regionDidChangeAnimated(const std::shared_ptr<kit::MKMapView>&, bool) {
    std::weak_ptr<kit::UIImageView> marker = img_pin;
    auto self = sharedAs<MyMapViewController>();
    kit::UIView::animate(
        kMarkerAnimation,
        [marker] {
            if (auto pin = marker.lock()) {
                pin->setAlpha(1);
                pin->setTransform(kit::CGAffineTransform::identity());
            }
        },
        [self](bool finished) {
            // An animation cut short, for example by another move, reports false, and then the
            // centre is not taken.
            if (!finished) return;
            if (auto map = self->mapView.lock()) self->currentLocation = map->centerCoordinate();
        });
}

std::shared_ptr<kit::MKAnnotationView> MyMapViewController::viewForAnnotation(
    const std::shared_ptr<kit::MKMapView>& map, const std::shared_ptr<kit::MKAnnotation>& annotation) {
    // Null lets the map draw its standard mark for the user's own position.
    if (std::dynamic_pointer_cast<kit::MKUserLocation>(annotation)) return nullptr;
    auto pinView = map->dequeueReusableAnnotationView(kPinIdentifier);
    if (!pinView) pinView = kit::make<kit::MKPinAnnotationView>(annotation, kPinIdentifier);
    // From here on new and reused views are treated alike, so a reused one also gets a fresh
    // button and the pin image.
    pinView->setCanShowCallout(true);
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, 30, 30});
    button->setBackgroundImage(kit::UIImage::named("ic_info"), kit::UIControlState::normal);
    // The target finds the method by this name, which must match the one registered in postInit.
    button->addTarget(sharedAs<kit::Object>(), "getDirections", kit::UIControlEvents::touchUpInside);
    pinView->setLeftCalloutAccessoryView(button);
    pinView->setImage(kit::UIImage::named("ic_location_pin"));
    return pinView;
}

void MyMapViewController::didChangeAuthorization(const std::shared_ptr<kit::CLLocationManager>& manager,
                                                 kit::CLAuthorizationStatus status) {
    if (status == kit::CLAuthorizationStatus::authorizedWhenInUse) manager->requestLocation();
}

void MyMapViewController::didUpdateLocations(const std::shared_ptr<kit::CLLocationManager>&,
                                             const std::vector<kit::CLLocation>& locations) {
    // Only the first fix counts, and only while no point is known, so later updates cannot
    // overwrite a choice already made.
    if (currentLocation || locations.empty()) return;
    currentLocation = locations.front().coordinate();
    centre(*currentLocation);
}

void MyMapViewController::didFailWithError(const std::shared_ptr<kit::CLLocationManager>&,
                                           const std::string& description) {
    // A failure is only logged; currentLocation keeps its value, and a point can still be picked
    // by hand.
    kit::Console::print("error:: " + description);
}

}  // namespace app
