/*
 * Checks a form row that holds an optional coordinate and edits it on a map screen pushed over the
 * form. The row's text is tested alone, while the fixture opens a real form on a navigation stack,
 * taps the row, lets the stage settle and looks at whichever screen is on top. A value travels
 * from the row to the map's region and title, and comes back to the row when Done is tapped.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/LocationRow.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

namespace {

// A form screen with one location row, on the stage's navigation stack.
class LocationScreen : public kit::FormViewController {
  public:
    std::shared_ptr<app::LocationRow> row;
    // Read once, when viewDidLoad builds the row, so it has to be set before the screen goes on
    // the stack.
    std::optional<kit::CLLocationCoordinate2D> start;
    void viewDidLoad() override {
        kit::FormViewController::viewDidLoad();
        auto section = kit::make<kit::Section>();
        form()->append(section);
        row = kit::make<app::LocationRow>("place", [this](app::LocationRow& made) { made.setValue(start); });
        section->append(row);
    }
};

class LocationRowTest : public ::testing::Test {
  protected:
    // Sets the start value before the push, because the push leads to viewDidLoad, which hands
    // that value to the row. Settling afterwards lets the form appear before a test taps anything.
    std::shared_ptr<LocationScreen> open(std::optional<kit::CLLocationCoordinate2D> start) {
        screen_ = kit::make<LocationScreen>();
        screen_->start = start;
        stage_.navigation->pushViewController(screen_, false);
        stage_.settle();
        return screen_;
    }
    // Gives null when the top screen is not the map, so one helper serves both the "it opened" and
    // the "nothing opened" checks.
    std::shared_ptr<app::MapViewController> chooser() const {
        return std::dynamic_pointer_cast<app::MapViewController>(stage_.navigation->topViewController());
    }

    formtest::FormStage stage_;
    std::shared_ptr<LocationScreen> screen_;
};

TEST(LocationRowTextTest, DisplayText_AlwaysFourFractionDigits) {
    struct Case {
        std::optional<kit::CLLocationCoordinate2D> value;
        std::string text;
    };
    app::LocationRow row("x");
    // The last case covers rounding at four digits: -0.00004 becomes "-0.0000" with its sign kept,
    // and 179.99996 rounds up to "180.0000".
    for (const auto& c :
         {Case{std::nullopt, ""}, Case{kit::CLLocationCoordinate2D{35.7, 51.4}, "35.7000, 51.4000"},
          Case{kit::CLLocationCoordinate2D{-0.00004, 179.99996}, "-0.0000, 180.0000"}}) {
        row.setValue(c.value);
        EXPECT_EQ(row.displayValue(), c.text);
    }
}

TEST_F(LocationRowTest, Tap_WithAValue_OpensTheChooserAroundItAndDoneStoresTheCentre) {
    auto screen = open(kit::CLLocationCoordinate2D{35.7, 51.4});
    screen->row->didSelect();
    stage_.settle();
    auto map = chooser();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapView()->region(), kit::MKCoordinateRegion::makeWithDistance({35.7, 51.4}, 400, 400));
    EXPECT_EQ(map->title(), "35.7000, 51.4000");
    auto done = map->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->systemItem(), kit::UIBarButtonSystemItem::done);
    map->mapView()->setCenterCoordinate({36.3, 59.6}, true);
    EXPECT_EQ(map->title(), "36.3000, 59.6000");
    // Sends the action by its selector name, so the test also covers that the map screen answers
    // to "tappedDone:".
    EXPECT_TRUE(map->perform("tappedDone:"));
    stage_.settle();
    ASSERT_TRUE(screen->row->value());
    EXPECT_NEAR(screen->row->value()->latitude, 36.3, 1e-6);
    EXPECT_NEAR(screen->row->value()->longitude, 59.6, 1e-6);
    EXPECT_EQ(stage_.navigation->topViewController(), screen) << "Done pops the chooser";
}

TEST_F(LocationRowTest, Tap_NoValueOrDisabled_DefaultRegionOrNothing) {
    auto screen = open(std::nullopt);
    screen->row->setDisabled(true);
    screen->row->didSelect();
    stage_.settle();
    EXPECT_FALSE(chooser()) << "a disabled row opens nothing";
    screen->row->setDisabled(false);
    screen->row->didSelect();
    stage_.settle();
    ASSERT_TRUE(chooser());
    EXPECT_TRUE(chooser()->mapView()->showsUserLocation());
    // Compared with a newly made map view, so the test does not fix the default region's numbers.
    EXPECT_EQ(chooser()->mapView()->region(), kit::make<kit::MKMapView>()->region());
    // Pops without Done, the way the back button leaves, so the row must still be empty.
    ASSERT_TRUE(stage_.navigation->popViewController(false));
    EXPECT_FALSE(screen->row->value()) << "leaving by the back button stores nothing";
}

TEST_F(LocationRowTest, Chooser_Parts_AreMadeAsTheLayoutNeeds) {
    // Built directly, with no form or navigation stack, because these parts must be ready without
    // the screen being shown.
    app::MapViewController map;
    EXPECT_EQ(map.pinView()->frame(), (kit::CGRect{0, 0, 50, 50}));
    EXPECT_FALSE(map.pinView()->isUserInteractionEnabled());
    EXPECT_EQ(map.ellipsisLayer()->bounds(), (kit::CGRect{0, 0, 10, 5}));
    EXPECT_EQ(map.ellipsisLayer()->lineWidth(), 1);
    // Shrinks the ellipse to half size while the map moves; the matching regionDidChange below has
    // to bring it back to the identity transform.
    map.regionWillChange(true);
    EXPECT_EQ(map.ellipsisLayer()->transform(), kit::CATransform3D::scale(0.5, 0.5, 1));
    map.regionDidChange(true);
    EXPECT_TRUE(map.ellipsisLayer()->transform().isIdentity());
}

}  // namespace
