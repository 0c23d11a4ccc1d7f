#pragma once

#include <optional>
#include <string>

#include "forms/MapViewController.h"
#include "forms/PresenterRow.h"
#include "services/MapCoordinates.h"
#include "services/forms/PushRow.h"

namespace app {

// A location shown as "lat, lng"; a tap pushes the map chooser, whose Done stores the centre.
class LocationRow final : public PresenterRow<LocationRow, kit::PushSelectorCell<kit::CLLocationCoordinate2D>,
                                              MapViewController> {
  public:
    explicit LocationRow(std::optional<std::string> tag = std::nullopt, Build build = {});
};

}  // namespace app
