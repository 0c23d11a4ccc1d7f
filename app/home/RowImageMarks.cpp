/*
 * Looks marks up by which object owns the view, so an entry does not keep its view alive.
 */
#include "home/RowImageMarks.h"

#include "uikit/UIView.h"

namespace app {

void RowImageMarks::mark(const std::shared_ptr<kit::UIView>& view, Mark mark) {
    if (!view) return;
    // Clearing expired entries on each write stops dead views from piling up.
    std::erase_if(marks_, [](const auto& entry) { return entry.first.expired(); });
    marks_[view] = mark;
}

std::optional<RowImageMarks::Mark> RowImageMarks::find(const std::shared_ptr<kit::UIView>& view) const {
    if (!view) return std::nullopt;
    const auto found = marks_.find(view);
    if (found == marks_.end()) return std::nullopt;
    return found->second;
}

}  // namespace app
