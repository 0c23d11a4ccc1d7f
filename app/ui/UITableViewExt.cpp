/*
 * Builds an empty-state view from the table's current bounds and centre, makes it the background
 * and turns the separators off.
 */
#include "ui/UITableViewExt.h"

#include "ui/EmptyStateView.h"

namespace app::UITableViewExt {

void AddEmptyBackground(kit::UITableView& table, const std::string& message, int) {
    table.setBackgroundView(
        EmptyStateView::make(table.bounds().size, table.center(), message, EmptyStateView::kListLabelHeight));
    table.setSeparatorStyle(kit::UITableViewCellSeparatorStyle::none);
}

}  // namespace app::UITableViewExt
