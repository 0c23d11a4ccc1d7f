/*
 * Exercises a map view through its region, its projection between points and coordinates, its
 * annotations and its delegate. The fixture supplies a 200 by 100 map, and Listener acts as the
 * delegate, logging region calls and handing out pins that it takes from the map's reuse queue
 * when it can. Expected positions follow from those bounds and the region set in the test, so
 * changing either means working the numbers out again.
 */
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

// Writes down the region calls and hands out pins with a callout, reusing them as the app does.
class Listener : public kit::MKMapViewDelegate {
  public:
    void regionWillChangeAnimated(const std::shared_ptr<MKMapView>& map, bool animated) override {
        // The centre is read from the map at the moment of the call, which lets the log show
        // whether the region has moved yet. Latitudes are cut to four characters: 35.7 prints as
        // 35.700000 and is kept as "35.7", and 0 becomes "0.00".
        heard.push_back("will " + std::to_string(map->centerCoordinate().latitude).substr(0, 4) +
                        (animated ? " animated" : ""));
    }
    void regionDidChangeAnimated(const std::shared_ptr<MKMapView>& map, bool animated) override {
        heard.push_back("did " + std::to_string(map->centerCoordinate().latitude).substr(0, 4) +
                        (animated ? " animated" : ""));
    }
    std::shared_ptr<kit::MKAnnotationView> viewForAnnotation(
        const std::shared_ptr<MKMapView>& map,
        const std::shared_ptr<kit::MKAnnotation>& annotation) override {
        // Null declines to supply a view for the user's location, so it neither uses up a queued
        // pin nor raises the count.
        if (std::dynamic_pointer_cast<kit::MKUserLocation>(annotation)) return nullptr;
        // The queue is searched by the identifier the pin was made with, so both strings must
        // agree or no view is ever reused.
        auto view = map->dequeueReusableAnnotationView("pin");
        if (!view) {
            view = kit::make<kit::MKPinAnnotationView>(annotation, "pin");
            ++made;
        }
        view->setCanShowCallout(true);
        return view;
    }
    std::vector<std::string> heard;
    // Counts newly built pins only; a dequeued view leaves it unchanged.
    int made = 0;
};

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
    // Adding the same annotation twice is deliberate: the map must keep one entry, as the count
    // and the summary below confirm.
    map->addAnnotation(seller);
    map->setRegion({{35.6997, 51.338}, {0.05, 0.05}}, true);
    EXPECT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->region().span.latitudeDelta, 0.05);
    // One setRegion call gives one callback, carrying the animated flag it was given.
    EXPECT_EQ(animations, std::vector<bool>{true});
    EXPECT_EQ(map->summary(), "map center 35.6997,51.338 span 0.05,0.05 pins \"فروشگاه مرکزی\" touch off");

    map->addAnnotation(pin(0, 0, "دوم"));
    // The second pin is added before the first is removed, so the summary shows that removal takes
    // out just the annotation named.
    map->removeAnnotation(seller);
    map->setUserInteractionEnabled(true);
    EXPECT_EQ(map->summary(), "map center 35.6997,51.338 span 0.05,0.05 pins \"دوم\" touch on");
}

TEST_F(MKMapViewTest, Convert_ProjectsTheRegionLinearlyOnTheBounds) {
    // Four degrees of longitude over 200 points and two of latitude over 100 give 50 points per
    // degree both ways. The left edge is longitude 18 and the top edge latitude 11, with latitude
    // falling as y grows. Point (150, 25) is thus longitude 18 + 3 = 21 and latitude 11 - 0.5 =
    // 10.5.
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
    // One degree is taken as 111320 metres, so 500 metres are about 0.0045 degrees of latitude.
    EXPECT_NEAR(region.span.latitudeDelta, 500 / 111320.0, 1e-12);
    EXPECT_NEAR(region.span.longitudeDelta, 400 / 111320.0, 1e-12);
    // Degrees of longitude shrink with the cosine of the latitude. At 60 degrees it is 0.5, so the
    // same 400 metres span twice as many degrees as at the equator.
    const auto north = MKCoordinateRegion::makeWithDistance({60, 0}, 500, 400);
    EXPECT_NEAR(north.span.longitudeDelta, 2 * 400 / 111320.0, 1e-9);
    // At the pole the cosine falls to about zero, and the span must still come out as a finite
    // number.
    const auto pole = MKCoordinateRegion::makeWithDistance({90, 0}, 500, 400);
    EXPECT_TRUE(std::isfinite(pole.span.longitudeDelta));
}

}  // namespace

namespace {

TEST_F(MKMapViewTest, RegionChanges_AreHeardBeforeAndAfterAndKeptInOrder) {
    auto listener = std::make_shared<Listener>();
    map->setDelegate(listener);
    map->setRegion({{35.7, 51.4}, {0.025, 0.025}}, true);
    map->simulateRegionChange({36.3, 59.6}, false);

    // Each "will" reports the centre before the move and each "did" the one after it. The first
    // pair goes from the starting latitude 0 to 35.7, and the simulated drag goes from 35.7 to
    // 36.3 without animation.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"will 0.00 animated", "did 35.7 animated", "will 35.7", "did 36.3"}));
    ASSERT_EQ(map->regionChanges().size(), 2u);
    EXPECT_EQ(
        map->regionChanges()[0],
        (kit::MKRegionChange{{{35.7, 51.4}, {0.025, 0.025}}, true, kit::MKRegionChangeSource::program}));
    // A drag keeps the span and is told apart from the program's own moves.
    EXPECT_EQ(map->regionChanges()[1],
              (kit::MKRegionChange{{{36.3, 59.6}, {0.025, 0.025}}, false, kit::MKRegionChangeSource::user}));
}

TEST_F(MKMapViewTest, AnnotationViews_ComeFromTheDelegateAndAreReusedAfterRemoval) {
    auto listener = std::make_shared<Listener>();
    map->setDelegate(listener);
    map->setRegion({{10, 20}, {2, 4}}, false);
    auto first = pin(10, 20, "یک");
    map->addAnnotation(first);
    auto view = map->viewFor(first);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->annotation(), first);
    EXPECT_EQ(view->superview(), map);
    // The pin's frame is read after a layout pass, which puts it at its coordinate.
    map->layoutIfNeeded();
    // The pin's foot stands on its point: the middle of the map.
    EXPECT_EQ(view->frame().origin.x + view->frame().size.width / 2, 100);
    EXPECT_EQ(view->frame().origin.y + view->frame().size.height, 50);

    // Removal takes the view off the map and frees it for reuse. The second pin must then get the
    // same object with its annotation replaced, so the delegate's count stays at 1.
    map->removeAnnotations();
    EXPECT_EQ(view->superview(), nullptr);
    auto second = pin(11, 21, "دو");
    map->addAnnotation(second);
    EXPECT_EQ(map->viewFor(second), view);
    EXPECT_EQ(view->annotation(), second);
    EXPECT_EQ(listener->made, 1);
    EXPECT_EQ(map->viewFor(first), nullptr);
}

TEST_F(MKMapViewTest, UserLocation_GetsNoViewOfTheDelegateAndStaysOutOfTheAnnotations) {
    auto listener = std::make_shared<Listener>();
    map->setDelegate(listener);
    map->setShowsUserLocation(true);
    // Showing the location is not enough to count as updating; that begins with the first position
    // given below.
    EXPECT_FALSE(map->userLocation()->isUpdating());
    map->updateUserLocation({35.7, 51.4});
    EXPECT_TRUE(map->userLocation()->isUpdating());
    EXPECT_EQ(map->userLocation()->coordinate(), (CLLocationCoordinate2D{35.7, 51.4}));
    EXPECT_EQ(map->viewFor(map->userLocation()), nullptr);
    // The user's location is held apart from the annotations added by the program, so it does not
    // appear in that list.
    EXPECT_TRUE(map->annotations().empty());
    EXPECT_EQ(listener->made, 0);
}

TEST_F(MKMapViewTest, Convert_InAnotherViewsSpace_GoesThroughTheMapsOwnPoints) {
    auto root = kit::make<kit::UIView>(kit::CGRect{0, 0, 400, 400});
    auto holder = kit::make<kit::UIView>(kit::CGRect{50, 100, 300, 200});
    auto marker = kit::make<kit::UIView>(kit::CGRect{100, 100, 40, 40});
    root->addSubview(holder);
    holder->addSubview(map);
    // Holder sits at (50, 100) in the root and the map at (50, 0) in the holder, so the map's
    // corner is (100, 100) in the root. The marker's corner is at that same point, although marker
    // and map have different parents.
    map->setFrame({50, 0, 200, 100});
    root->addSubview(marker);
    map->setRegion({{10, 20}, {2, 4}}, false);

    // The map's middle, (200, 150) in the root's space, is (100, 50) from the marker's corner.
    EXPECT_EQ(map->convertToCoordinate({100, 50}, marker), (CLLocationCoordinate2D{10, 20}));
    EXPECT_EQ(map->convertToPoint({10, 20}, marker), (kit::CGPoint{100, 50}));
    // The map's top right corner.
    EXPECT_EQ(map->convertToPoint({11, 22}, root), (kit::CGPoint{300, 100}));
}

TEST_F(MKMapViewTest, CalloutAccessory_IsASubviewOfThePinAndIsReplacedWhole) {
    auto view = kit::make<kit::MKPinAnnotationView>(pin(1, 2, "x"), "pin");
    auto first = kit::make<kit::UIView>(kit::CGRect{0, 0, 30, 30});
    auto second = kit::make<kit::UIView>(kit::CGRect{0, 0, 30, 30});
    view->setLeftCalloutAccessoryView(first);
    EXPECT_EQ(first->superview(), view);
    // Setting a new accessory must also detach the old one, or both would remain subviews of the
    // pin.
    view->setLeftCalloutAccessoryView(second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(view->leftCalloutAccessoryView(), second);
}

}  // namespace
