#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewRowAction.h"

namespace kit {

class UITableView;

// What a table tells its delegate and asks of it, besides the scroll calls. Every call has a default; an
// answer of none means the table's own setting applies (rowHeight, sectionHeaderHeight, the standard
// delete action). Heights are used as returned, tiny positive ones included; UITableView::automaticDimension
// asks for the automatic height. The table holds its delegate weakly.
//
// The scroll delegate is a virtual base, so one object can be the delegate of a table and of a collection.
class UITableViewDelegate : public virtual UIScrollViewDelegate {
  public:
    using RowActions = std::vector<std::shared_ptr<UITableViewRowAction>>;

    virtual std::optional<CGFloat> heightForRow(const std::shared_ptr<UITableView>& tableView,
                                                const IndexPath& indexPath) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> heightForHeader(const std::shared_ptr<UITableView>& tableView,
                                                   int section) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> heightForFooter(const std::shared_ptr<UITableView>& tableView,
                                                   int section) {
        return std::nullopt;
    }
    // Asked at every reload; a cell dequeued from the table may serve as the view.
    virtual std::shared_ptr<UIView> viewForHeader(const std::shared_ptr<UITableView>& tableView,
                                                  int section) {
        return nullptr;
    }
    virtual std::shared_ptr<UIView> viewForFooter(const std::shared_ptr<UITableView>& tableView,
                                                  int section) {
        return nullptr;
    }

    // Just before a row's cell comes on screen.
    virtual void willDisplay(const std::shared_ptr<UITableView>& tableView,
                             const std::shared_ptr<UITableViewCell>& cell, const IndexPath& indexPath) {}
    // After a tap selected the row; selecting in code does not call it. The default listens to nothing,
    // and the table notes that, so the host can say a tap on the row reached nothing.
    virtual void didSelectRow(const std::shared_ptr<UITableView>& tableView, const IndexPath& indexPath) {
        selectionUnheard_ = true;
    }

    // The buttons a swipe on an editable row uncovers; none gives the standard delete action.
    virtual std::optional<RowActions> editActionsForRowAt(const std::shared_ptr<UITableView>& tableView,
                                                          const IndexPath& indexPath) {
        return std::nullopt;
    }

  private:
    friend class UITableView;
    bool selectionUnheard_ = false;
};

}  // namespace kit
