#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/HandleMapSearch.h"
#include "services/MKMapItem.h"
#include "services/MKMapView.h"
#include "uikit/UISearchController.h"
#include "uikit/UITableViewController.h"

namespace app {

// The results of the map picker's place search: places found by name inside the map's visible region,
// each with its name and a one-line address. Choosing one hands it to the picker and closes the search.
// The scene "LocationSearchTable" of the main storyboard.
class LocationSearchTable : public kit::UITableViewController, public kit::UISearchResultsUpdating {
  public:
    LocationSearchTable();
    explicit LocationSearchTable(const kit::Coder& coder);
    explicit LocationSearchTable(std::string nibName);
    explicit LocationSearchTable(kit::UITableViewStyle style);

    // Held weakly: the picker owns the search that owns this table.
    std::weak_ptr<HandleMapSearch> handleMapSearchDelegate;
    std::vector<std::shared_ptr<kit::MKMapItem>> matchingItems;
    std::weak_ptr<kit::MKMapView> mapView;

    void viewDidLoad() override;
    void updateSearchResults(const std::shared_ptr<kit::UISearchController>& searchController) override;

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    // House number, street, city and province on one line. The separators follow the fields that are there,
    // but the comma and the space before the province ask for the sub-administrative area, which the line
    // itself does not show.
    static std::string parseAddress(const kit::MKPlacemark& selectedItem);

    static void registerScene();

  private:
    std::weak_ptr<kit::UISearchController> searchController_;
};

}  // namespace app
