/*
 * Searches for places as the text in the search bar changes and lists what comes back.
 * updateSearchResults sends the text with the map's current region, and the answer replaces
 * matchingItems and reloads the table, whose row methods read that list. A tap passes the
 * placemark to the handler and then closes the search. The map and the handler must be set from
 * outside: without a map no search starts, and without a handler a tap only closes.
 */
#include "forms/LocationSearchTable.h"

#include "services/MKLocalSearch.h"
#include "ui/MainStoryboard.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableViewCell.h"

namespace app {

namespace {

constexpr const char* kScene = "LocationSearchTable";
constexpr const char* kCell = "cell";

bool has(const std::optional<std::string>& field) {
    return field.has_value();
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    return kit::make<LocationSearchTable>(kit::Coder{});
}

}  // namespace

LocationSearchTable::LocationSearchTable() = default;

LocationSearchTable::LocationSearchTable(const kit::Coder& coder) : kit::UITableViewController(coder) {}

LocationSearchTable::LocationSearchTable(std::string nibName)
    : kit::UITableViewController(std::move(nibName)) {}

LocationSearchTable::LocationSearchTable(kit::UITableViewStyle style) : kit::UITableViewController(style) {}

void LocationSearchTable::viewDidLoad() {
    kit::UITableViewController::viewDidLoad();
    // The scene's prototype cell: a title and a detail line beneath it.
    if (auto table = tableView())
        table->registerNib(
            [] {
                return kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::subtitle,
                                                       std::string(kCell));
            },
            kCell);
}

void LocationSearchTable::updateSearchResults(
    const std::shared_ptr<kit::UISearchController>& searchController) {
    auto map = mapView.lock();
    if (!map || !searchController) return;
    // Remembered so that didSelectRow can end the search later.
    searchController_ = searchController;
    kit::MKLocalSearchRequest request{searchController->searchBar()->text(), map->region()};
    // Every change starts its own search; whichever answers last decides the list.
    auto self = sharedAs<LocationSearchTable>();
    // The callback holds the table strongly, so it stays alive until the answer arrives.
    kit::make<kit::MKLocalSearch>(std::move(request))
        ->start([self](const std::shared_ptr<const kit::MKLocalSearchResponse>& response,
                       const std::optional<std::string>&) {
            // A failed search leaves the former list on screen.
            if (!response) return;
            self->matchingItems = response->mapItems;
            if (auto table = self->tableView()) table->reloadData();
        });
}

int LocationSearchTable::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return 1;
}

int LocationSearchTable::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return static_cast<int>(matchingItems.size());
}

std::shared_ptr<kit::UITableViewCell> LocationSearchTable::cellForRow(
    const std::shared_ptr<kit::UITableView>& tableView, const kit::IndexPath& indexPath) {
    auto cell = tableView->dequeueReusableCell(kCell, indexPath);
    // A row beyond the current list gets the cell back unfilled instead of reading past the end.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(matchingItems.size())) return cell;
    const auto& selectedItem = matchingItems[indexPath.row]->placemark();
    // Both labels are set even when a field is missing, because a reused cell still carries the
    // text of its former row.
    if (auto title = cell->textLabel()) title->setText(selectedItem.name.value_or(""));
    if (auto detail = cell->detailTextLabel()) detail->setText(parseAddress(selectedItem));
    return cell;
}

void LocationSearchTable::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                       const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(matchingItems.size())) return;
    // A copy rather than a reference, so the place stays valid even if matchingItems is replaced
    // while the handler runs or the search closes.
    const kit::MKPlacemark selectedItem = matchingItems[indexPath.row]->placemark();
    if (auto handler = handleMapSearchDelegate.lock()) handler->dropPinZoomIn(selectedItem);
    dismiss(true);
    // Headless the search shows by being active; closing it is ending that.
    if (auto search = searchController_.lock()) search->setActive(false);
}

// Missing fields count as empty text. With house number 12, street Elm St, city Springfield, a
// sub-administrative area and the province Ohio, firstSpace is a space, comma is ", " and
// secondSpace is a space, which gives "12 Elm St, Springfield Ohio".
std::string LocationSearchTable::parseAddress(const kit::MKPlacemark& selectedItem) {
    const bool subArea = has(selectedItem.subAdministrativeArea);
    const std::string firstSpace =
        has(selectedItem.subThoroughfare) && has(selectedItem.thoroughfare) ? " " : "";
    const std::string comma = (has(selectedItem.subThoroughfare) || has(selectedItem.thoroughfare)) &&
                                      (subArea || has(selectedItem.administrativeArea))
                                  ? ", "
                                  : "";
    const std::string secondSpace = subArea && has(selectedItem.administrativeArea) ? " " : "";
    return selectedItem.subThoroughfare.value_or("") + firstSpace + selectedItem.thoroughfare.value_or("") +
           comma + selectedItem.locality.value_or("") + secondSpace +
           selectedItem.administrativeArea.value_or("");
}

void LocationSearchTable::registerScene() {
    // A scene already registered under this name is kept.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
