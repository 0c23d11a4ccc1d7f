#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Testing.h"
#include "services/MKMapView.h"

namespace {

using kit::CLLocationCoordinate2D;
using kit::MKCoordinateRegion;
using kit::MKMapView;
using kit::MKPointAnnotation;

class MKMapViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::shared_ptr<MKPointAnnotation> pin(double lat, double lng, const std::string& title) {
        auto annotation = kit::make<MKPointAnnotation>();
        annotation->setCoordinate({lat, lng});
        annotation->setTitle(title);
        return annotation;
    }

    std::shared_ptr<MKMapView> map = kit::make<MKMapView>(kit::CGRect{0, 0, 200, 100});
};

TEST_F(MKMapViewTest, SellerPin_ShowsInTheSummaryWithRegionAndTouch) {
    std::vector<bool> animations;
    map->onRegionChanged = [&](const MKCoordinateRegion&, bool animated) { animations.push_back(animated); };
    map->setUserInteractionEnabled(false);
    auto seller = pin(35.6997, 51.338, "فروشگاه مرکزی");
    map->addAnnotation(seller);
    map->addAnnotation(seller);
    map->setRegion({{35.6997, 51.338}, {0.05, 0.05}}, true);
    EXPECT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->region().span.latitudeDelta, 0.05);
    EXPECT_EQ(animations, std::vector<bool>{true});
    EXPECT_EQ(map->summary(), "map center 35.6997,51.338 span 0.05,0.05 pins \"فروشگاه مرکزی\" touch off");

    map->addAnnotation(pin(0, 0, "دوم"));
    map->removeAnnotation(seller);
    map->setUserInteractionEnabled(true);
    EXPECT_EQ(map->summary(), "map center 35.6997,51.338 span 0.05,0.05 pins \"دوم\" touch on");
}

TEST_F(MKMapViewTest, Convert_ProjectsTheRegionLinearlyOnTheBounds) {
    map->setRegion({{10, 20}, {2, 4}}, false);
    const struct {
        kit::CGPoint point;
        CLLocationCoordinate2D coordinate;
    } cases[] = {{{100, 50}, {10, 20}}, {{0, 0}, {11, 18}}, {{200, 100}, {9, 22}}, {{150, 25}, {10.5, 21}}};
    for (const auto& c : cases) {
        const auto coordinate = map->convertToCoordinate(c.point);
        EXPECT_DOUBLE_EQ(coordinate.latitude, c.coordinate.latitude);
        EXPECT_DOUBLE_EQ(coordinate.longitude, c.coordinate.longitude);
        const auto point = map->convertToPoint(c.coordinate);
        EXPECT_NEAR(point.x, c.point.x, 1e-9);
        EXPECT_NEAR(point.y, c.point.y, 1e-9);
    }
}

TEST_F(MKMapViewTest, MakeWithDistance_GivesDegreesForMetres) {
    const auto region = MKCoordinateRegion::makeWithDistance({0, 0}, 500, 400);
    EXPECT_NEAR(region.span.latitudeDelta, 500 / 111320.0, 1e-12);
    EXPECT_NEAR(region.span.longitudeDelta, 400 / 111320.0, 1e-12);
    const auto north = MKCoordinateRegion::makeWithDistance({60, 0}, 500, 400);
    EXPECT_NEAR(north.span.longitudeDelta, 2 * 400 / 111320.0, 1e-9);
    const auto pole = MKCoordinateRegion::makeWithDistance({90, 0}, 500, 400);
    EXPECT_TRUE(std::isfinite(pole.span.longitudeDelta));
}

}  // namespace
