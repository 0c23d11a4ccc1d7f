/*
 * Loads a list of places from JSON once and answers text searches over it. The constructor turns
 * each usable entry into a Place, and the list does not change after that. search() folds the
 * query, then keeps the places inside the region that have a matching field; both sides go through
 * folded(), so spelling variants meet in one form.
 */
#include "services/PlaceGazetteer.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "net/JSON.h"

namespace kit {

namespace {

// Turns an empty text into none, so a placemark field is either absent or has content.
std::optional<std::string> field(const JSON& entry, const char* key) {
    auto text = entry[key].string();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// Lower-case Latin letters, one form of the letters Arabic and Persian write differently, the zero-width
// non-joiner as a space (people type either), no spaces at the ends.
std::string folded(const std::string& text) {
    static const struct {
        std::string_view from;
        std::string_view to;
    } kSame[] = {{"\xD9\x8A", "\xDB\x8C"},  // Arabic yeh, Persian yeh
                 {"\xD9\x89", "\xDB\x8C"},  // alef maksura, Persian yeh
                 {"\xD9\x83", "\xDA\xA9"},  // Arabic kaf, keheh
                 {"\xE2\x80\x8C", " "}};    // zero-width non-joiner
    std::string out;
    // Walks the bytes: a listed sequence is swapped whole and skipped by its own length, anything
    // else moves on by one byte. Bytes of other UTF-8 characters pass unchanged, since only A to Z
    // are lowered. " New York " becomes "new york".
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = std::string_view(text).substr(i);
        bool replaced = false;
        for (const auto& pair : kSame) {
            if (!rest.starts_with(pair.from)) continue;
            out += pair.to;
            i += pair.from.size();
            replaced = true;
            break;
        }
        if (replaced) continue;
        const char c = text[i++];
        out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    const auto first = out.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \t\n") - first + 1);
}

// The query must already be folded; only the text is folded here.
bool holds(const std::optional<std::string>& text, const std::string& query) {
    return text && folded(*text).find(query) != std::string::npos;
}

// The span is the full width, so half lies on each side: centre 35 with a delta of 2 takes
// latitudes 34 to 36, edges included.
bool inside(const CLLocationCoordinate2D& at, const MKCoordinateRegion& region) {
    return std::abs(at.latitude - region.center.latitude) <= region.span.latitudeDelta / 2 &&
           std::abs(at.longitude - region.center.longitude) <= region.span.longitudeDelta / 2;
}

}  // namespace

PlaceGazetteer& PlaceGazetteer::shared() {
    static PlaceGazetteer gazetteer(bundledFile());
    return gazetteer;
}

std::filesystem::path PlaceGazetteer::bundledFile() {
    return std::filesystem::path(TULVENMARK_RESOURCES_DIR) / "places.json";
}

PlaceGazetteer::PlaceGazetteer(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (const auto& entry : JSON::parse(bytes.str())["places"].arrayValue()) {
        // An entry without both numbers is skipped; otherwise it could land at a made-up
        // coordinate.
        if (!entry["lat"].isNumber() || !entry["lon"].isNumber()) continue;
        Place place;
        place.placemark.coordinate = {entry["lat"].doubleValue(), entry["lon"].doubleValue()};
        place.placemark.name = field(entry, "name");
        place.placemark.thoroughfare = field(entry, "street");
        place.placemark.subThoroughfare = field(entry, "number");
        place.placemark.locality = field(entry, "city");
        place.placemark.subAdministrativeArea = field(entry, "county");
        place.placemark.administrativeArea = field(entry, "province");
        place.englishName = entry["en"].stringValue();
        places_.push_back(std::move(place));
    }
}

std::vector<MKPlacemark> PlaceGazetteer::search(const std::string& query,
                                                const MKCoordinateRegion& region) const {
    const std::string wanted = folded(query);
    std::vector<MKPlacemark> found;
    // The empty string is found in every text, so without this a blank query would return the
    // whole region.
    if (wanted.empty()) return found;
    for (const auto& place : places_) {
        const auto& mark = place.placemark;
        // The cheap number test goes first and spares the folding of texts outside the region.
        if (!inside(mark.coordinate, region)) continue;
        if (holds(mark.name, wanted) || holds(place.englishName, wanted) || holds(mark.locality, wanted) ||
            holds(mark.administrativeArea, wanted))
            found.push_back(mark);
    }
    return found;
}

}  // namespace kit
