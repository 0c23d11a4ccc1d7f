/*
 * Shows a row's coordinate on a small map with a pin. The nib builds the cell with its map; setup
 * sizes the cell, drops the first pin and zooms in, and update redraws the pin from the row's
 * current value. Both work through a weak reference to the map and stop early when it is gone.
 */
#include "forms/CustomMapRow.h"

#include "services/MKPointAnnotation.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "CustomRowMap";
// The region is 500 metres from edge to edge, so about 250 metres show on each side of the point.
constexpr double kCellMeters = 500;

std::shared_ptr<kit::MKPointAnnotation> pinAt(kit::CLLocationCoordinate2D coordinate) {
    auto pin = kit::make<kit::MKPointAnnotation>();
    pin->setCoordinate(coordinate);
    return pin;
}

}  // namespace

// A row without a point shows an empty map: no pin and the region left as it is.
void CustomCellMap::setup() {
    Cell::setup();
    setHeight(200);
    auto map = mapView.lock();
    if (!map) return;
    map->setUserInteractionEnabled(false);
    auto held = row();
    if (!held || !held->value()) return;
    map->addAnnotation(pinAt(*held->value()));
    map->setRegion(kit::MKCoordinateRegion::makeWithDistance(*held->value(), kCellMeters, kCellMeters), true);
}

void CustomCellMap::update() {
    Cell::update();
    auto map = mapView.lock();
    if (!map) return;
    // Clearing first keeps repeated updates from stacking pins, and a row that has lost its value
    // ends with none. The region is not moved here.
    map->removeAnnotations();
    auto held = row();
    if (held && held->value()) map->addAnnotation(pinAt(*held->value()));
}

CustomMapRow::CustomMapRow(std::optional<std::string> tag, Build build)
    : TypedRow(std::move(tag), std::move(build)) {
    setCellProvider(kit::CellProvider<CustomCellMap>::fromNib(kNib));
    setDisplayValueFor({});
}

void CustomMapRow::registerNib() {
    if (kit::UINib::exists(kNib)) return;
    kit::UINib::registerNib(kNib, {.build =
                                       [](const std::shared_ptr<kit::Object>&) {
                                           auto cell =
                                               kit::make<CustomCellMap>(kit::UITableViewCellStyle::default_,
                                                                        std::optional<std::string>{});
                                           cell->setFrame({0, 0, 375, 200});
                                           auto map = kit::make<kit::MKMapView>(kit::CGRect{0, 0, 375, 200});
                                           // The content view keeps the map alive; the cell's own
                                           // reference is weak.
                                           cell->contentView()->addSubview(map);
                                           cell->mapView = map;
                                           return kit::NibContents::Objects{cell};
                                       },
                                   .connect = {}});
}

}  // namespace app
