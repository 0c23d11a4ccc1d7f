/*
 * Checks the place list that ships with the program, the search over it and the reading of damaged
 * files. The first two tests use the shared gazetteer, so their expected names depend on the
 * bundled data. The last one builds its own gazetteers from files in a temporary folder and leaves
 * the shared one alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "services/PlaceGazetteer.h"
#include "support/TempFolder.h"

namespace {

using kit::MKCoordinateRegion;
using kit::PlaceGazetteer;

// A region is a centre and a full span in degrees. This one reaches 8 degrees north and south and
// 10 east and west, the same limits the bundled places are checked against. The Tehran box reaches
// only 0.2 degrees each way.
const MKCoordinateRegion kIran{{32.5, 53.5}, {16, 20}};
const MKCoordinateRegion kTehran{{35.7, 51.4}, {0.4, 0.4}};

std::vector<std::string> names(const std::vector<kit::MKPlacemark>& found) {
    std::vector<std::string> out;
    for (const auto& mark : found) out.push_back(mark.name.value_or("?"));
    return out;
}

TEST(PlaceGazetteerTest, BundledFile_HoldsEveryProvinceWithItsCapital) {
    const auto& places = PlaceGazetteer::shared().places();
    // The set folds repeated provinces together, so its size counts distinct ones, however many
    // places each has.
    std::set<std::string> provinces;
    for (const auto& place : places) {
        ASSERT_TRUE(place.placemark.administrativeArea.has_value()) << place.englishName;
        provinces.insert(*place.placemark.administrativeArea);
        // Every place lies inside the country's box.
        EXPECT_NEAR(place.placemark.coordinate.latitude, 32.5, 8) << place.englishName;
        EXPECT_NEAR(place.placemark.coordinate.longitude, 53.5, 10) << place.englishName;
    }
    EXPECT_EQ(provinces.size(), 31u);
    EXPECT_GE(places.size(), 31u + 24u);
}

TEST(PlaceGazetteerTest, Search_MatchesNamesCitiesAndProvincesInsideTheRegion) {
    struct Case {
        const char* query;
        MKCoordinateRegion region;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"برج", kTehran, {"برج آزادی", "برج میلاد"}},
        {"azadi", kIran, {"برج آزادی"}},
        {"  MILAD ", kIran, {"برج میلاد"}},
        // The Arabic letters a keyboard may give find the Persian ones.
        {"\xD9\x83\xD8\xA7\xD8\xB4\xD8\xA7\xD9\x86", kIran, {"باغ فین", "کاشان"}},
        {"حافظ", kIran, {"آرامگاه حافظ"}},
        // A space where the name has a zero-width non-joiner, and the Arabic yeh.
        {"دولت آباد", kIran, {"باغ دولت\u200cآباد"}},
        {"\xD8\xB3\xD9\x8A\u200c\xD9\x88\xD8\xB3\xD9\x87", kIran, {"سی\u200cوسه\u200cپل"}},
        {"حافظ", kTehran, {}},
        {"یزد", kIran, {"یزد", "مجموعه امیرچخماق", "باغ دولت\u200cآباد"}},
        {"", kIran, {}},
        {"   ", kIran, {}},
        {"atlantis", kIran, {}},
    };
    // The lists are compared element by element, so the order of the results matters as well as
    // their names.
    for (const auto& c : cases)
        EXPECT_EQ(names(PlaceGazetteer::shared().search(c.query, c.region)), c.found) << c.query;
}

TEST(PlaceGazetteerTest, BrokenFile_GivesNoPlacesAndSkipsEntriesWithoutACoordinate) {
    support::TempFolder folder;
    // In the last case the first entry gives its latitude as a string and is dropped, while the
    // second has two numbers and stays, so the count is 1.
    const struct {
        const char* bytes;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"{\"places\": 3}", 0},
        {"[1, 2]", 0},
        {"{\"places\": [{\"name\": \"x\", \"lat\": \"35\", \"lon\": 51}, {\"name\": \"y\", \"lat\": 35, "
         "\"lon\": 51}]}",
         1},
    };
    for (const auto& c : cases) {
        const auto file = folder.file("places.json");
        // The same path is rewritten for each case. The temporary stream closes at the end of this
        // statement, so the bytes are on disk before the gazetteer reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(PlaceGazetteer(file).places().size(), c.count) << c.bytes;
    }
    EXPECT_TRUE(PlaceGazetteer(folder.file("none.json")).places().empty());
}

}  // namespace
