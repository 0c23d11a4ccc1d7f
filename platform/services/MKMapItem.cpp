#include "services/MKMapItem.h"

#include <charconv>

#include "foundation/Text.h"
#include "services/Effects.h"

namespace kit {

namespace {

std::string_view modeFor(const std::map<std::string, std::string, std::less<>>& options) {
    const auto found = options.find(MKLaunchOptionsDirectionsModeKey);
    if (found == options.end()) return {};
    if (found->second == MKLaunchOptionsDirectionsModeDriving) return "driving";
    if (found->second == MKLaunchOptionsDirectionsModeWalking) return "walking";
    return {};
}

}  // namespace

std::string MKMapItem::geoAddress(CLLocationCoordinate2D coordinate, std::string_view mode) {
    std::string url =
        "geo:" + text::degreesText(coordinate.latitude) + "," + text::degreesText(coordinate.longitude);
    if (!mode.empty()) url += "?mode=" + std::string(mode);
    return url;
}

void MKMapItem::openInMaps(const std::map<std::string, std::string, std::less<>>& launchOptions) const {
    Effects::shared().record(
        EffectKind::openURL,
        {{"url", geoAddress(placemark_.coordinate, modeFor(launchOptions))}, {"destination", "maps"}});
}

}  // namespace kit
