/*
 * Drives the customer form around its rows: it binds the actions, starts the first build of the
 * rows, sets the title and keeps the address point. Address starts from the current customer's
 * location and then changes by two roads, a device position or a point chosen on the map picker.
 * Both write the coordinates into Address first and then copy them to the map row, if the form has
 * one. They differ when there is no Address yet: a device position is then only remembered in
 * currentUserLocation, while a picked point creates the Address.
 */
#include "forms/NewRegisterVC.h"

#include "forms/CustomMapRow.h"
#include "forms/MapAddressPicker.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/MainStoryboard.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kMapPicker = "MyMapViewController";
constexpr const char* kMapRow = "row_userAddress";
constexpr const char* kBannerSwitch = "row_addressBannerIsShowing";

}  // namespace

NewRegisterVC::NewRegisterVC() : Address(currentCustomer().location) {}

NewRegisterVC::NewRegisterVC(kit::UITableViewStyle style)
    : kit::FormViewController(style), Address(currentCustomer().location) {}

NewRegisterVC::NewRegisterVC(const kit::Coder& coder)
    : kit::FormViewController(coder), Address(currentCustomer().location) {}

// The names are the link between controls and methods: the save button of the form's footer
// targets "SaveOrEditWithSender:", so both strings must stay equal. A sender that isn't a button
// reaches SaveOrEdit as a null pointer.
void NewRegisterVC::postInit() {
    kit::FormViewController::postInit();
    registerAction("SaveOrEditWithSender:", [this](const Sender& sender) {
        SaveOrEdit(std::dynamic_pointer_cast<kit::UIButton>(sender));
    });
    registerAction("GetCreateOption", [this](const Sender&) { GetCreateOption(); });
    registerAction("ShopReceiveTime", [this](const Sender&) { ShopReceiveTime(); });
    registerAction("ShopSendBackTime", [this](const Sender&) { ShopSendBackTime(); });
    registerAction("getCurrentLocation", [this](const Sender&) { getCurrentLocation(); });
}

void NewRegisterVC::viewDidLoad() {
    kit::FormViewController::viewDidLoad();
    // The rows are built here from pageType, isEditOrNewUser and customfieds, so a caller sets
    // these before the view loads. A later change shows in the rows only after another
    // GetCreateOption.
    GetCreateOption();
    setNavigationOptions(kit::RowNavigationOptions::enabled |
                         kit::RowNavigationOptions::skipCanNotBecomeFirstResponderRow);
    setAnimateScroll(true);
    setRowKeyboardSpacing(40);
}

void NewRegisterVC::viewWillAppear(bool animated) {
    kit::FormViewController::viewWillAppear(animated);
    if (pageType == RegisterPageTypeEnum::Checkout) {
        navigationItem()->setTitle(kit::localized("ویرایش ارسال"));
        return;
    }
    navigationItem()->setTitle(kit::localized("ویرایش اطلاعات"));
    if (!isEditOrNewUser) navigationItem()->setTitle(kit::localized("ثبت نام"));
}

// No control of the app starts the fix; it stays for a caller that wants the device position.
void NewRegisterVC::getCurrentLocation() {
    locationManager->requestWhenInUseAuthorization();
    if (!kit::CLLocationManager::locationServicesEnabled()) return;
    // The delegate is set before the updates start, so that the first position has a receiver.
    // With location services off the method has already returned and nothing is started.
    locationManager->setDelegate(sharedAs<NewRegisterVC>());
    locationManager->setDesiredAccuracy(kit::CLLocationAccuracy::nearestTenMeters);
    locationManager->startUpdatingLocation();
}

// The delivered list is ignored; the position is read from the manager itself, and a call without
// one changes nothing.
void NewRegisterVC::didUpdateLocations(const std::shared_ptr<kit::CLLocationManager>& manager,
                                       const std::vector<kit::CLLocation>&) {
    if (!manager) return;
    const auto& fix = manager->location();
    if (!fix) return;
    didUpdateLocation(fix->coordinate());
}

void NewRegisterVC::didUpdateLocation(const std::optional<kit::CLLocationCoordinate2D>& location) {
    if (!location) return;
    // An empty currentUserLocation marks the first position, so the indicator is removed once. The
    // test has to come before the assignment below, which would make it false.
    if (!currentUserLocation) UIViewExt::deleteActivityIndicatory(view());
    currentUserLocation = location;
    if (!Address) return;
    Address->lat = location->latitude;
    Address->lng = location->longitude;
    if (auto row = form()->rowBy<CustomMapRow>(kMapRow)) {
        row->setValue(kit::CLLocationCoordinate2D{Address->lat, Address->lng});
        row->updateCell();
    }
}

void NewRegisterVC::openMapPicker(MapPickVariant variant) {
    auto navigation = navigationController();
    auto board = storyboard();
    if (!navigation || !board || !kit::UIStoryboard::hasScene(board->name(), kMapPicker)) return;
    auto picker = board->instantiateViewController(kMapPicker);
    auto taking = std::dynamic_pointer_cast<MapAddressPicker>(picker);
    if (!taking) return;
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    // The picker holds this callback, so it captures the form weakly: a picker that outlives the
    // form neither keeps it alive nor calls into it.
    taking->chooseAddressCB = [weak, variant](kit::CLLocationCoordinate2D coordinate) {
        if (auto screen = weak.lock()) screen->takePickedAddress(variant, coordinate);
    };
    const LocationModel start = Address.value_or(LocationModel{});
    // From the banner, a latitude of exactly 0 counts as no point yet and currentLocation is left
    // alone. The map row hands over its point whatever it is, even 0.
    if (variant == MapPickVariant::mapRow || start.lat != 0)
        taking->currentLocation = kit::CLLocationCoordinate2D{start.lat, start.lng};
    navigation->pushViewController(picker, true);
}

void NewRegisterVC::takePickedAddress(MapPickVariant variant, kit::CLLocationCoordinate2D coordinate) {
    if (!Address) Address.emplace();
    Address->lat = coordinate.latitude;
    Address->lng = coordinate.longitude;
    auto row = form()->rowBy<CustomMapRow>(kMapRow);
    if (row) row->setValue(kit::CLLocationCoordinate2D{Address->lat, Address->lng});
    // The map row's road ends with a redraw of its cell. The banner's road goes on to retire the
    // banner, and the flag drops before the switch row changes, so code run by that change already
    // reads false.
    if (variant == MapPickVariant::mapRow) {
        if (row) row->updateCell();
        return;
    }
    showChooseFromMapBanner = false;
    if (auto banner = form()->rowBy<kit::SwitchRow>(kBannerSwitch)) banner->setValue(std::nullopt);
}

void NewRegisterVC::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, [] {
        return std::static_pointer_cast<kit::UIViewController>(kit::make<NewRegisterVC>(kit::Coder{}));
    });
}

}  // namespace app
