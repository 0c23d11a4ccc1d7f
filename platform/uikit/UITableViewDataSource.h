#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Geometry.h"
#include "uikit/UITableViewCell.h"

namespace kit {

class UITableView;

// What a table asks for its content. The table holds its data source weakly. Counts and cells are required;
// every other answer has a default: one section, no titles, rows that cannot be edited.
class UITableViewDataSource {
  public:
    virtual ~UITableViewDataSource() = default;

    // Asked at every reload.
    virtual int numberOfSections(const std::shared_ptr<UITableView>& tableView) { return 1; }
    virtual int numberOfRows(const std::shared_ptr<UITableView>& tableView, int section) = 0;
    // Asked only for rows that come on screen; the answer is never absent (a row without one stays empty).
    virtual std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<UITableView>& tableView,
                                                        const IndexPath& indexPath) = 0;

    virtual std::optional<std::string> titleForHeader(const std::shared_ptr<UITableView>& tableView,
                                                      int section) {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooter(const std::shared_ptr<UITableView>& tableView,
                                                      int section) {
        return std::nullopt;
    }

    // A row that can be edited offers actions when swiped.
    virtual bool canEditRow(const std::shared_ptr<UITableView>& tableView, const IndexPath& indexPath) {
        return false;
    }
    // The standard delete action of a swiped row ends here.
    virtual void commit(const std::shared_ptr<UITableView>& tableView,
                        UITableViewCellEditingStyle editingStyle, const IndexPath& indexPath) {}
};

}  // namespace kit
