/*
 * Checks the map row's cell with and without a coordinate: the pin, the visible region, and what
 * an update changes. The fixture's append builds the row with its value and puts it into a form,
 * and the tests then look at the map behind the cell.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomMapRow.h"

namespace {

class CustomMapRowTest : public ::testing::Test {
  protected:
    // The value is set in the initialiser, before the row joins the form, so the cell already
    // finds it during setup. An empty optional gives a row without a point.
    std::shared_ptr<app::CustomMapRow> append(std::optional<kit::CLLocationCoordinate2D> value) {
        auto row =
            kit::make<app::CustomMapRow>("map", [value](app::CustomMapRow& made) { made.setValue(value); });
        auto section = kit::make<kit::Section>();
        form_->append(section);
        section->append(row);
        return row;
    }

    // Declared before form_, so it is constructed first and destroyed last. The platform reset in
    // its constructor thus happens before the form exists.
    formtest::FormStage stage_;
    std::shared_ptr<kit::Form> form_ = kit::make<kit::Form>();
};

TEST_F(CustomMapRowTest, Setup_WithAPoint_OnePinCentredAboutFiveHundredMetres) {
    auto row = append(kit::CLLocationCoordinate2D{35.7, 51.4});
    auto cell = row->cell();
    auto map = cell->mapView.lock();
    ASSERT_TRUE(map);
    EXPECT_EQ(cell->height(), 200);
    EXPECT_FALSE(map->isUserInteractionEnabled());
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations()[0]->coordinate(), (kit::CLLocationCoordinate2D{35.7, 51.4}));
    // The two distances are the full height and width of the region in metres, not a radius.
    EXPECT_EQ(map->region(), kit::MKCoordinateRegion::makeWithDistance({35.7, 51.4}, 500, 500));
}

TEST_F(CustomMapRowTest, Update_NewValue_MovesTheOnePin) {
    auto row = append(kit::CLLocationCoordinate2D{35.7, 51.4});
    row->setValue(kit::CLLocationCoordinate2D{36.3, 59.6});
    row->updateCell();
    // The second update shows that the old pin is replaced; adding without removing would leave
    // more than one.
    row->updateCell();
    auto map = row->cell()->mapView.lock();
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations()[0]->coordinate(), (kit::CLLocationCoordinate2D{36.3, 59.6}));
    EXPECT_EQ(map->region().center, (kit::CLLocationCoordinate2D{35.7, 51.4}))
        << "the update leaves the region";
}

TEST_F(CustomMapRowTest, NoValue_EmptyMapAndRegionUnchanged) {
    auto row = append(std::nullopt);
    auto map = row->cell()->mapView.lock();
    // Takes the region of a fresh map as the reference, so the test does not fix the toolkit's
    // default.
    const auto initial = kit::make<kit::MKMapView>()->region();
    EXPECT_TRUE(map->annotations().empty());
    EXPECT_EQ(map->region(), initial);
    row->updateCell();
    EXPECT_TRUE(map->annotations().empty());
}

}  // namespace
