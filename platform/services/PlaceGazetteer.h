#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/MKPlacemark.h"

namespace kit {

// The places the headless place search knows: a bundled list (resources/places.json) of province capitals
// and well known places, each with its Persian name, an English name, its city and its province.
class PlaceGazetteer {
  public:
    struct Place {
        MKPlacemark placemark;
        std::string englishName;
    };

    static PlaceGazetteer& shared();
    // The bundled file; an unreadable or malformed file gives an empty gazetteer, never a failure.
    static std::filesystem::path bundledFile();

    explicit PlaceGazetteer(const std::filesystem::path& file);
    PlaceGazetteer(const PlaceGazetteer&) = delete;
    PlaceGazetteer& operator=(const PlaceGazetteer&) = delete;

    const std::vector<Place>& places() const { return places_; }
    // Places whose name, English name, city or province holds the query (Latin letters in any case, Arabic
    // and Persian forms of ی and ک alike, a zero-width non-joiner as a space), inside the region, in the
    // file's order. A blank query finds none.
    std::vector<MKPlacemark> search(const std::string& query, const MKCoordinateRegion& region) const;

  private:
    std::vector<Place> places_;
};

}  // namespace kit
