/*
 * Opens map items at several coordinates and checks the geo address and destination recorded as an
 * effect.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/MKMapItem.h"

namespace {

using kit::MKMapItem;

TEST(MKMapItemTest, OpenInMaps_RecordsAGeoAddressWithTheDirectionsMode) {
    using Options = std::map<std::string, std::string, std::less<>>;
    const std::string driving(kit::MKLaunchOptionsDirectionsModeDriving);
    const std::string walking(kit::MKLaunchOptionsDirectionsModeWalking);
    const std::string key(kit::MKLaunchOptionsDirectionsModeKey);
    // Coordinates print without trailing zeros and negative zero prints as 0. A mode that is
    // neither driving nor walking is left out, so "unknown" gives plain geo:0,0.
    const struct {
        kit::CLLocationCoordinate2D at;
        Options options;
        const char* url;
    } cases[] = {
        {{35.6997, 51.338}, {{key, driving}}, "geo:35.6997,51.338?mode=driving"},
        {{-33.5, -70.25}, {{key, walking}}, "geo:-33.5,-70.25?mode=walking"},
        {{29.6, 52.5}, {}, "geo:29.6,52.5"},
        {{-0.0, 0}, {{key, "unknown"}}, "geo:0,0"},
    };
    for (const auto& c : cases) {
        // Resetting per case keeps last() from returning an address opened by an earlier case.
        kit::testing::resetPlatform();
        MKMapItem(kit::MKPlacemark(c.at)).openInMaps(c.options);
        const auto opened = kit::Effects::shared().last(kit::EffectKind::openURL);
        ASSERT_TRUE(opened) << c.url;
        EXPECT_EQ(opened->field("url"), c.url);
        EXPECT_EQ(opened->field("destination"), "maps");
    }
}

}  // namespace
