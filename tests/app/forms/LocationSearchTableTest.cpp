// The place search's results: searching the map's region as the text changes, the cells, the one-line
// address by the fields a placemark has, and handing a chosen place to the picker.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/LocationSearchTable.h"
#include "forms/MapScenes.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "ui/MainStoryboard.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableViewCell.h"

namespace app {
namespace {

using kit::MKPlacemark;

// Notes the places handed over.
class Picker : public HandleMapSearch {
  public:
    // Stored by value, so a test can still read the place after the table has finished with it.
    void dropPinZoomIn(const MKPlacemark& placemark) override { dropped.push_back(placemark); }
    std::vector<MKPlacemark> dropped;
};

// Builds a placemark from its address parts, in the order number, street, city, county, province.
// A nullopt leaves that field unset, which is what the address cases vary; the coordinate is the
// same for all of them.
MKPlacemark place(std::optional<std::string> number, std::optional<std::string> street,
                  std::optional<std::string> city, std::optional<std::string> county,
                  std::optional<std::string> province) {
    MKPlacemark made({35.7, 51.4});
    made.subThoroughfare = std::move(number);
    made.thoroughfare = std::move(street);
    made.locality = std::move(city);
    made.subAdministrativeArea = std::move(county);
    made.administrativeArea = std::move(province);
    return made;
}

class LocationSearchTableTest : public ::testing::Test {
  protected:
    // Leaves the table ready but without a map: a test that wants searches sets table->mapView
    // itself. The platform is reset before the scenes are registered and the table is made, so
    // nothing from an earlier test is carried along.
    void SetUp() override {
        kit::testing::resetPlatform();
        registerMapScenes();
        table = kit::UIStoryboard(kMainStoryboard)
                    .instantiateViewController<LocationSearchTable>("LocationSearchTable");
        ASSERT_NE(table, nullptr);
        table->loadViewIfNeeded();
        map->setRegion({{35.7, 51.4}, {0.4, 0.4}}, false);
        search = kit::make<kit::UISearchController>(table);
        search->setSearchResultsUpdater(table);
        // The table's link to its handler does not own it, so the fixture's picker member is what
        // keeps the handler alive during a test.
        table->handleMapSearchDelegate = picker;
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Types the text into the search bar, as a person would, and lets the searches answer.
    void typeQuery(const std::string& text) {
        search->searchBar()->setText(text);
        // In UIKit, setting the text from code does not report a change, so the change is reported
        // by hand. The pump that follows lets the search answers arrive before the test reads the
        // rows.
        search->searchBarTextDidChange(search->searchBar(), text);
        kit::RunLoop::main().pump();
    }
    // Reads the list through the table's own data source methods and joins each cell as "title |
    // address". A missing text becomes an empty string, so an unnamed place starts with " | ".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto view = table->tableView();
        for (int row = 0; row < table->numberOfRows(view, 0); ++row) {
            auto cell = table->cellForRow(view, {0, row});
            out.push_back(cell->textLabel()->text().value_or("") + " | " +
                          cell->detailTextLabel()->text().value_or(""));
        }
        return out;
    }

    std::shared_ptr<LocationSearchTable> table;
    std::shared_ptr<kit::MKMapView> map = kit::make<kit::MKMapView>(kit::CGRect{0, 0, 375, 600});
    std::shared_ptr<kit::UISearchController> search;
    std::shared_ptr<Picker> picker = std::make_shared<Picker>();
};

TEST_F(LocationSearchTableTest, ParseAddress_BySetOfFields) {
    // The county is not printed but decides the separators. In these cases a comma needs a number
    // or street together with a county or province, and the space before the province needs both
    // county and province. So street and city alone run together, while a county and province
    // without a city give a line that starts with a space.
    const struct {
        MKPlacemark placemark;
        const char* line;
    } cases[] = {
        {place("12", "ولیعصر", "تهران", "شهرستان تهران", "تهران"), "12 ولیعصر, تهران تهران"},
        // Without the county the city and the province touch.
        {place("12", "ولیعصر", "تهران", std::nullopt, "تهران"), "12 ولیعصر, تهرانتهران"},
        {place(std::nullopt, "ولیعصر", "تهران", std::nullopt, std::nullopt), "ولیعصرتهران"},
        {place(std::nullopt, std::nullopt, "تهران", std::nullopt, std::nullopt), "تهران"},
        {place("12", std::nullopt, "تهران", "شهرستان تهران", std::nullopt), "12, تهران"},
        {place(std::nullopt, "ولیعصر", std::nullopt, std::nullopt, "تهران"), "ولیعصر, تهران"},
        {place(std::nullopt, std::nullopt, std::nullopt, "شهرستان تهران", "تهران"), " تهران"},
        {place(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LocationSearchTable::parseAddress(c.placemark), c.line) << c.line;
}

TEST_F(LocationSearchTableTest, BeforeAnySearch_NoRows) {
    EXPECT_EQ(table->numberOfSections(table->tableView()), 1);
    EXPECT_TRUE(rows().empty());
}

TEST_F(LocationSearchTableTest, Typing_SearchesTheMapsRegionAndListsNameAndAddress) {
    // The map is still centred where SetUp put it, at 35.7, 51.4 with a span of 0.4, and both
    // expected towers are found there.
    table->mapView = map;
    typeQuery("برج");
    EXPECT_EQ(rows(), (std::vector<std::string>{"برج آزادی | میدان آزادی, تهران تهران",
                                                "برج میلاد | بزرگراه شهید همت, تهران تهران"}));
    // Shiraz is outside the region: the search finds nothing and the list stays.
    typeQuery("حافظ");
    EXPECT_EQ(rows().size(), 2u);
    // The same text is typed again after the map moves, which shows that the region is read at
    // each search and not kept from the first one.
    map->setRegion({{29.6, 52.5}, {0.4, 0.4}}, false);
    typeQuery("حافظ");
    // No county for this one, so its city and province touch.
    EXPECT_EQ(rows(), (std::vector<std::string>{"آرامگاه حافظ | خیابان گلستان, شیرازفارس"}));
}

TEST_F(LocationSearchTableTest, WithoutAMap_NothingIsSearched) {
    typeQuery("برج");
    EXPECT_TRUE(rows().empty());
}

TEST_F(LocationSearchTableTest, PlaceWithoutName_ShowsAnEmptyTitleAndItsAddress) {
    auto unnamed = place("3", "فردوسی", "مشهد", std::nullopt, "خراسان رضوی");
    // Fills the results directly, so the cells are tested without a map or a search.
    table->matchingItems = {kit::make<kit::MKMapItem>(unnamed)};
    EXPECT_EQ(rows(), (std::vector<std::string>{" | 3 فردوسی, مشهدخراسان رضوی"}));
}

TEST_F(LocationSearchTableTest, Select_HandsThePlaceOverAndClosesTheSearch) {
    table->mapView = map;
    // Opened first, so that finding the search inactive after the selection means the selection
    // closed it.
    search->setActive(true);
    typeQuery("Milad");
    ASSERT_EQ(rows().size(), 1u);
    table->didSelectRow(table->tableView(), {0, 0});
    ASSERT_EQ(picker->dropped.size(), 1u);
    EXPECT_EQ(picker->dropped[0].name, "برج میلاد");
    EXPECT_FALSE(search->isActive());

    // Without a handler choosing only closes; a row that is not there does nothing.
    table->handleMapSearchDelegate.reset();
    table->didSelectRow(table->tableView(), {0, 0});
    // The list holds one place, so row 7 lies past its end. The count staying at 1 covers this
    // call and the one before it.
    table->didSelectRow(table->tableView(), {0, 7});
    EXPECT_EQ(picker->dropped.size(), 1u);
}

}  // namespace
}  // namespace app
