#pragma once

#include <map>
#include <string>
#include <string_view>

#include "services/MKPlacemark.h"
#include "uikit/Object.h"

namespace kit {

inline constexpr std::string_view MKLaunchOptionsDirectionsModeKey = "MKLaunchOptionsDirectionsModeKey";
inline constexpr std::string_view MKLaunchOptionsDirectionsModeDriving =
    "MKLaunchOptionsDirectionsModeDriving";
inline constexpr std::string_view MKLaunchOptionsDirectionsModeWalking =
    "MKLaunchOptionsDirectionsModeWalking";

// A place that can be handed to the maps app.
class MKMapItem : public Object {
  public:
    explicit MKMapItem(MKPlacemark placemark) : placemark_(std::move(placemark)) {}

    const MKPlacemark& placemark() const { return placemark_; }
    const std::optional<std::string>& name() const { return placemark_.name; }

    // There is no maps app here: the opening is recorded as an address that leaves the app,
    // "geo:LAT,LON" with "?mode=driving" or "?mode=walking" when directions are asked for.
    void openInMaps(const std::map<std::string, std::string, std::less<>>& launchOptions = {}) const;
    static std::string geoAddress(CLLocationCoordinate2D coordinate, std::string_view mode);

  private:
    MKPlacemark placemark_;
};

}  // namespace kit
