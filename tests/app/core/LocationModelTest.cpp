/*
 * Checks that LocationModel reads a latitude and longitude from JSON and writes them back in a
 * form it can read again.
 */
#include <gtest/gtest.h>

#include "core/LocationModel.h"
#include "foundation/Testing.h"

namespace app {
namespace {

class LocationModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Coordinates may come as numbers or as numeric text: "35.7" and 35.7 give the same double.
// Missing keys give 0, and so does a single "35.7,51.4" text, which is not split. A result of 0, 0
// can therefore mean that nothing was read.
TEST_F(LocationModelTest, Init_Table_ReadsDegreesOrZero) {
    struct Case {
        kit::JSON json;
        double lat;
        double lng;
    };
    const Case cases[] = {
        {kit::JSON::object({{"lat", 35.7}, {"lng", 51.4}}), 35.7, 51.4},
        {kit::JSON::object({{"lat", "35.7"}, {"lng", -51}}), 35.7, -51},
        {kit::JSON::object({}), 0, 0},
        {kit::JSON("35.7,51.4"), 0, 0},
    };
    for (const auto& c : cases) {
        const LocationModel point(c.json);
        EXPECT_EQ(point.lat, c.lat) << c.json.compact();
        EXPECT_EQ(point.lng, c.lng) << c.json.compact();
    }
}

// Guards the round trip: 51 must be written as a floating point number and still read back as 51.
TEST_F(LocationModelTest, ToDictionary_Point_GivesTwoFloatingPointEntriesThatReadBack) {
    LocationModel point;
    point.lat = 35.7;
    point.lng = 51;
    const auto dictionary = point.toDictionary();
    EXPECT_EQ(dictionary.count(), 2u);
    EXPECT_TRUE(dictionary["lat"].isNumber());
    EXPECT_FALSE(dictionary["lng"].isInteger());  // a whole degree stays a double
    const LocationModel back(dictionary);
    EXPECT_EQ(back.lat, 35.7);
    EXPECT_EQ(back.lng, 51);
}

}  // namespace
}  // namespace app
