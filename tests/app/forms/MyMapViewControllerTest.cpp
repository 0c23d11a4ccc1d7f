// The map picker: where its point comes from (the caller, the first fix, a finished map movement, a long
// press), the marker's animation, pins and their directions, the choose button and the place search's
// hand-over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/LocationSearchTable.h"
#include "forms/MapScenes.h"
#include "forms/MyMapViewController.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/BannerMessenger.h"
#include "services/Effects.h"
#include "ui/MainStoryboard.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using kit::CLAuthorizationStatus;
using kit::CLLocation;
using kit::CLLocationCoordinate2D;
using kit::CLLocationManager;

// The two points differ by more than 0.05 degrees in both directions, twice the 0.025 span the
// picker shows, so a map centred on one cannot be mistaken for the other.
const CLLocationCoordinate2D kShop{35.6997, 51.338};
const CLLocationCoordinate2D kHome{35.7575, 51.4094};

class MyMapViewControllerTest : public ::testing::Test {
  protected:
    // Builds a window with a navigation stack whose root is a plain screen, so the stack holds two
    // screens once the picker is pushed. The platform is reset first, so that scenes, images and
    // the console sink are set up on a fresh state.
    void SetUp() override {
        kit::testing::resetPlatform();
        registerMapScenes();
        // Registered with their own names as descriptors, so tests can tell by name() which
        // picture a pin or button shows.
        for (const char* name : {"ic_info", "ic_location_pin", "map_pin"})
            kit::UIImage::registerNamed(name,
                                        std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name}));
        navigation = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        kit::Console::setSink([this](std::string_view line) { console.emplace_back(line); });
    }
    // The sink captures the fixture, so it is taken away before the fixture can go. The screens
    // are released before the platform is reset. One test also calls this by hand, so it must
    // leave things in a state from which SetUp can start again.
    void TearDown() override {
        kit::Console::resetSink();
        picker.reset();
        navigation.reset();
        window.reset();
        kit::testing::resetPlatform();
    }

    // Allows or refuses location use before the picker opens, as the device's settings stand.
    static void permit(CLAuthorizationStatus status) {
        // Location services are on in each case, even for a refusal, so that the authorization
        // status alone makes the difference.
        CLLocationManager::simulateServicesEnabled(true);
        CLLocationManager::simulateAuthorization(status);
        // Delivers the status change now, so that a picker opened next, or one already open, has
        // been told before the test goes on.
        kit::RunLoop::main().pump();
    }
    // Opens the picker the way a caller does: make it from the storyboard, give it the callback
    // and an optional starting point, then push it. Without a start, the point has to come from a
    // fix, a map movement or a long press.
    void open(std::optional<CLLocationCoordinate2D> start = std::nullopt) {
        picker = kit::UIStoryboard(kMainStoryboard)
                     .instantiateViewController<MyMapViewController>("MyMapViewController");
        ASSERT_NE(picker, nullptr);
        // Notes the chosen point and also the stack's size at that moment, which tells whether the
        // picker was still on the stack when the callback ran.
        picker->chooseAddressCB = [this](CLLocationCoordinate2D point) {
            chosen.push_back(point);
            stackWhenChosen = navigation->viewControllers().size();
        };
        // Has to be in place before the push, since the picker treats a point it already has
        // differently from one that arrives later.
        picker->currentLocation = start;
        navigation->pushViewController(picker, true);
        settle();
    }
    // Lets the marker's animations end on the clock.
    static void settle() {
        // Queued work runs first because it may start an animation; the clock then moves half a
        // second to let that animation end. In the other order, an animation started by the pump
        // would still be running.
        kit::RunLoop::main().pump();
        kit::RunLoop::main().advance(0.5);
    }
    // The picker refers to its map weakly, so this gives null once the map has been freed.
    std::shared_ptr<kit::MKMapView> map() const { return picker->mapView.lock(); }
    // Presses the real button instead of calling its handler, so the connection between the two is
    // tested as well.
    void choose() {
        picker->btn_chooseAddress.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        settle();
    }
    bool pickerShown() const { return navigation->topViewController() == picker; }

    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<MyMapViewController> picker;
    std::vector<CLLocationCoordinate2D> chosen;
    // Stays 0 until a point is chosen; 2 means the root screen and the picker.
    std::size_t stackWhenChosen = 0;
    std::vector<std::string> console;
};

TEST_F(MyMapViewControllerTest, Open_AsksForUseAndOneFixWithBestAccuracy) {
    // Asking for use and requesting one fix happen in all four cases. Continuous updates start for
    // authorizedWhenInUse alone; authorizedAlways does not start them.
    const struct {
        CLAuthorizationStatus status;
        bool updating;
    } cases[] = {{CLAuthorizationStatus::notDetermined, false},
                 {CLAuthorizationStatus::denied, false},
                 {CLAuthorizationStatus::authorizedAlways, false},
                 {CLAuthorizationStatus::authorizedWhenInUse, true}};
    for (const auto& c : cases) {
        // The framework has already run SetUp once and will run TearDown after the loop. Running
        // the pair here gives each status its own platform and picker, so an earlier grant cannot
        // affect a later case.
        TearDown();
        SetUp();
        permit(c.status);
        open();
        const auto& manager = picker->locationManager;
        EXPECT_TRUE(manager->hasRequestedAuthorization());
        EXPECT_TRUE(manager->isAwaitingLocation());
        EXPECT_EQ(manager->isUpdatingLocation(), c.updating) << int(c.status);
        EXPECT_EQ(manager->desiredAccuracy(), kit::CLLocationAccuracy::best);
    }
}

TEST_F(MyMapViewControllerTest, Open_BuildsAHiddenSearchBarOverTheResultsTable) {
    open();
    const auto& search = picker->resultSearchController;
    ASSERT_NE(search, nullptr);
    auto table = std::dynamic_pointer_cast<LocationSearchTable>(search->searchResultsController());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(search->searchResultsUpdater(), table);
    // The table searches this map's region, so it must refer to the picker's own map and not to
    // another one.
    EXPECT_EQ(table->mapView.lock(), map());
    // The handler is held through its interface, so it is cast back to the picker to compare
    // identity.
    EXPECT_EQ(std::dynamic_pointer_cast<MyMapViewController>(table->handleMapSearchDelegate.lock()), picker);
    EXPECT_EQ(picker->navigationItem()->titleView(), search->searchBar());
    EXPECT_TRUE(search->searchBar()->isHidden());
    EXPECT_EQ(search->searchBar()->placeholder(), "جستجو محل");
    EXPECT_FALSE(search->hidesNavigationBarDuringPresentation());
    EXPECT_TRUE(search->dimsBackgroundDuringPresentation());
    EXPECT_TRUE(picker->definesPresentationContext());
}

// A point given by the caller takes precedence: the map centres on it, a pin marks it, and a fix
// that arrives later must not move either the map or the point.
TEST_F(MyMapViewControllerTest, StartingPoint_CentresTheMapWithOneUntitledPinAndLaterFixesChangeNothing) {
    permit(CLAuthorizationStatus::authorizedWhenInUse);
    open(kShop);
    EXPECT_EQ(map()->region(), (kit::MKCoordinateRegion{kShop, {0.025, 0.025}}));
    ASSERT_EQ(map()->annotations().size(), 1u);
    EXPECT_EQ(map()->annotations()[0]->coordinate(), kShop);
    // The pin is made from a bare coordinate with no name, so its title is an empty string.
    EXPECT_EQ(map()->annotations()[0]->title(), "");
    EXPECT_EQ(picker->selectedPin, kit::MKPlacemark(kShop));

    // Use is allowed, so this fix does reach a picker that is waiting for one; it is left unused
    // because a point is already set.
    CLLocationManager::simulateFix(CLLocation(kHome.latitude, kHome.longitude));
    settle();
    EXPECT_EQ(map()->centerCoordinate(), kShop);
    choose();
    EXPECT_EQ(chosen, (std::vector<CLLocationCoordinate2D>{kShop}));
}

TEST_F(MyMapViewControllerTest, FirstFix_CentresTheMapAndIsChosenRightAway) {
    permit(CLAuthorizationStatus::authorizedWhenInUse);
    open();
    CLLocationManager::simulateFix(CLLocation(kHome.latitude, kHome.longitude));
    // A second fix follows before anything settles. The first one wins, so the map shows kHome and
    // kHome is chosen.
    CLLocationManager::simulateFix(CLLocation(kShop.latitude, kShop.longitude));
    settle();
    EXPECT_EQ(map()->region(), (kit::MKCoordinateRegion{kHome, {0.025, 0.025}}));
    // A point from a fix centres the map without a pin, unlike a starting point from the caller.
    EXPECT_TRUE(map()->annotations().empty());
    choose();
    EXPECT_EQ(chosen, (std::vector<CLLocationCoordinate2D>{kHome}));
}

TEST_F(MyMapViewControllerTest, GrantWhileOpen_AsksForAFixAgainAndTakesIt) {
    // Opened without permission, so the picker has no point yet and its first request cannot
    // succeed.
    open();
    EXPECT_EQ(picker->currentLocation, std::nullopt);
    // The one-shot request of the opening has already failed, as it does while use is not allowed.
    CLLocationManager::simulateFailure("denied");
    settle();
    EXPECT_FALSE(picker->locationManager->isAwaitingLocation());
    // The grant reaches a picker that is already open, which must request a fix again. Without
    // that second request the fix below would find nobody waiting, as the failure above used up
    // the first one.
    permit(CLAuthorizationStatus::authorizedWhenInUse);
    EXPECT_TRUE(picker->locationManager->isAwaitingLocation());
    CLLocationManager::simulateFix(CLLocation(kHome.latitude, kHome.longitude));
    settle();
    EXPECT_EQ(picker->currentLocation, kHome);
}

// With no point the button must neither call back nor close the screen. The message is read from
// the recorded banner effect.
TEST_F(MyMapViewControllerTest, Choose_WithoutAPoint_ShowsTheErrorUnderTheBarAndStays) {
    open();
    choose();
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(pickerShown());
    const auto banner = kit::Effects::shared().last(kit::EffectKind::banner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->field("title"), "لطفا محل مورد نظرتان را انتخاب کنید.");
    // Under a navigation bar the messenger keeps its own timing, whatever duration the screen asks for.
    EXPECT_EQ(banner->field("placement"), "navigationBar");
}

TEST_F(MyMapViewControllerTest, MapMovement_ItsCentreBecomesThePointOnlyWhenTheAnimationFinishes) {
    open();
    // This starts the movement without ending it, so the point is still unset on the next line. It
    // becomes kShop once settle lets the animation finish.
    map()->simulateRegionChange(kShop, true);
    EXPECT_EQ(picker->currentLocation, std::nullopt);
    settle();
    EXPECT_EQ(picker->currentLocation, kShop);
    // A drag whose settling animation is cut short leaves the point where it was.
    map()->simulateRegionChange(kHome, true);
    // Ends the running animations with finished set to false. The marker still returns to its
    // normal shape, but the map's new centre is not taken, so the point stays at kShop and not
    // kHome.
    kit::UIView::finishAll(false);
    settle();
    EXPECT_TRUE(picker->img_pin.lock()->transform().isIdentity());
    EXPECT_EQ(picker->currentLocation, kShop);

    // The choice follows the stored point, not the map's present centre, which the interrupted
    // movement has taken to kHome.
    choose();
    EXPECT_EQ(chosen, (std::vector<CLLocationCoordinate2D>{kShop}));
    // The callback runs before the pop.
    EXPECT_EQ(stackWhenChosen, 2u);
    EXPECT_FALSE(pickerShown());
}

TEST_F(MyMapViewControllerTest, RegionWillChange_LiftsAndFadesTheMarker) {
    open();
    // Calls the map callbacks directly and never moves the clock: an animated property already
    // reads as its end value when the animation starts. The second callback must undo both the
    // scale of 1.2 and the alpha of 0.8.
    picker->regionWillChangeAnimated(map(), true);
    auto marker = picker->img_pin.lock();
    EXPECT_EQ(marker->transform(), kit::CGAffineTransform::scale(1.2, 1.2));
    EXPECT_FLOAT_EQ(marker->alpha(), 0.8);
    picker->regionDidChangeAnimated(map(), true);
    EXPECT_TRUE(marker->transform().isIdentity());
    EXPECT_EQ(marker->alpha(), 1);
}

TEST_F(MyMapViewControllerTest, LongPress_DropsAPinThereAndIsChosenOverTheMapCentre) {
    open(kShop);
    // Relies on the long press being the first recognizer on the map; adding another one before it
    // would make this test fire the wrong gesture.
    auto press = map()->gestureRecognizers()->front();
    ASSERT_TRUE(press->fire({.location = kit::CGPoint{10, 10}}));
    settle();
    ASSERT_TRUE(picker->currentLocation);
    const auto touched = *picker->currentLocation;
    // The touch at 10, 10 is near the top left corner of a map centred on kShop, so the point must
    // lie to the north, with a greater latitude, and to the west, with a smaller longitude.
    EXPECT_GT(touched.latitude, kShop.latitude);
    EXPECT_LT(touched.longitude, kShop.longitude);
    // Still one pin: the new one replaces the pin of the starting point.
    ASSERT_EQ(map()->annotations().size(), 1u);
    EXPECT_EQ(map()->annotations()[0]->coordinate(), touched);
    EXPECT_EQ(map()->centerCoordinate(), kShop);
    choose();
    EXPECT_EQ(chosen, (std::vector<CLLocationCoordinate2D>{touched}));
}

TEST_F(MyMapViewControllerTest, PinCallout_OpensDrivingDirectionsToTheDroppedPin) {
    open();
    // No pin has been dropped yet, so asking for directions must open nothing.
    picker->getDirections();
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openURL), 0u);

    kit::MKPlacemark place(kHome);
    place.name = "میدان ونک";
    place.locality = "تهران";
    place.administrativeArea = "تهران";
    // The same entry point the search results use. The place's name becomes the pin's title, and
    // its city and province the subtitle.
    picker->dropPinZoomIn(place);
    auto annotation = map()->annotations().at(0);
    EXPECT_EQ(annotation->title(), "میدان ونک");
    EXPECT_EQ(annotation->subtitle(), "تهران تهران");
    // Asks the map for the view, so the picker's own code for making pin views supplies it.
    auto pinView = map()->viewFor(annotation);
    ASSERT_NE(pinView, nullptr);
    EXPECT_EQ(pinView->reuseIdentifier(), "pin");
    EXPECT_TRUE(pinView->canShowCallout());
    ASSERT_NE(pinView->image(), nullptr);
    EXPECT_EQ(pinView->image()->name(), "ic_location_pin");
    auto button = std::dynamic_pointer_cast<kit::UIButton>(pinView->leftCalloutAccessoryView());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame(), (kit::CGRect{0, 0, 30, 30}));
    ASSERT_NE(button->backgroundImage(kit::UIControlState::normal), nullptr);
    EXPECT_EQ(button->backgroundImage(kit::UIControlState::normal)->name(), "ic_info");

    // Touching the callout button leads to the same directions that did nothing before the pin;
    // the URL now carries the coordinates of kHome.
    button->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(kit::Effects::shared().last(kit::EffectKind::openURL)->field("url"),
              "geo:35.7575,51.4094?mode=driving");
}

TEST_F(MyMapViewControllerTest, PinTitle_NeedsBothCityAndProvinceForTheSubtitle) {
    open();
    const struct {
        std::optional<std::string> locality;
        std::optional<std::string> province;
        const char* subtitle;
    } cases[] = {{"شیراز", "فارس", "شیراز فارس"}, {"شیراز", std::nullopt, ""}, {std::nullopt, "فارس", ""}};
    // One picker serves all cases. Each drop clears the pin before it, which is why the count
    // stays at 1 and index 0 is the newest pin.
    for (const auto& c : cases) {
        kit::MKPlacemark place(kShop);
        place.locality = c.locality;
        place.administrativeArea = c.province;
        picker->dropPinZoomIn(place);
        ASSERT_EQ(map()->annotations().size(), 1u);
        EXPECT_EQ(map()->annotations()[0]->subtitle(), c.subtitle);
    }
}

TEST_F(MyMapViewControllerTest, SearchResult_ReplacesThePinButNotThePointOrTheRegion) {
    open(kShop);
    // Taken before the selection, to show that choosing a result does not move the map, whatever
    // the name dropPinZoomIn suggests.
    const auto region = map()->region();
    auto table = std::dynamic_pointer_cast<LocationSearchTable>(
        picker->resultSearchController->searchResultsController());
    // Puts a result into the table directly, so the hand-over is tested without running a search.
    table->matchingItems = {kit::make<kit::MKMapItem>(kit::MKPlacemark(kHome))};
    table->didSelectRow(table->tableView(), {0, 0});
    settle();
    EXPECT_EQ(picker->selectedPin, kit::MKPlacemark(kHome));
    EXPECT_EQ(map()->annotations().at(0)->coordinate(), kHome);
    // The pin is now at kHome while the point to be chosen is still kShop: a search result alone
    // does not change what the choose button returns.
    EXPECT_EQ(picker->currentLocation, kShop);
    EXPECT_EQ(map()->region(), region);
}

// Guards against ownership cycles between the picker, its search, its location manager and the
// callbacks they hold. A strong reference back to the picker from any of them would keep it alive
// here.
TEST_F(MyMapViewControllerTest, Back_ThePickerAndItsSearchAreFreed) {
    permit(CLAuthorizationStatus::authorizedWhenInUse);
    open(kShop);
    // Leaves a movement unfinished when the screen is popped, so its pending completion is part of
    // what must not hold on to the picker.
    map()->simulateRegionChange(kHome, true);
    std::weak_ptr<MyMapViewController> gone = picker;
    std::weak_ptr<kit::UIViewController> results = picker->resultSearchController->searchResultsController();
    std::weak_ptr<kit::CLLocationManager> manager = picker->locationManager;
    navigation->popViewController(false);
    // The fixture's own reference has to go as well, or the picker would live on. Settling then
    // runs out the pending work before the weak pointers are checked.
    picker.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(results.expired());
    EXPECT_TRUE(manager.expired());
    // Fixes after it has gone reach nobody.
    CLLocationManager::simulateFix(CLLocation(kShop.latitude, kShop.longitude));
    settle();
}

TEST_F(MyMapViewControllerTest, LocationFailure_IsLoggedAndTheScreenCarriesOn) {
    open();
    CLLocationManager::simulateFailure("The operation couldn't be completed.");
    settle();
    // The whole log is compared, so the failure must be written once, with the "error:: " prefix,
    // and nothing else with it.
    EXPECT_EQ(console, (std::vector<std::string>{"error:: The operation couldn't be completed."}));
    EXPECT_TRUE(pickerShown());
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::banner), 0u);
}

}  // namespace
}  // namespace app
