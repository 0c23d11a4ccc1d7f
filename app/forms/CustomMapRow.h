#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/MKMapView.h"
#include "services/MapCoordinates.h"
#include "services/forms/Cell.h"
#include "services/forms/Row.h"

namespace app {

// A read-only map of one point with one pin, 200 points high; touches reach the row, not the map.
class CustomCellMap : public kit::Cell<kit::CLLocationCoordinate2D> {
  public:
    using Cell::Cell;

    std::weak_ptr<kit::MKMapView> mapView;

    void setup() override;
    void update() override;
};

// A map point row whose cell comes from the nib "CustomRowMap".
class CustomMapRow final : public kit::TypedRow<CustomMapRow, CustomCellMap> {
  public:
    explicit CustomMapRow(std::optional<std::string> tag = std::nullopt, Build build = {});

    // Registers the cell's nib.
    static void registerNib();
};

}  // namespace app
