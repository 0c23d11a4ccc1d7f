/*
 * Gives a table and a collection view one set of operations: listing rows, telling which are on
 * screen, scrolling and tapping. A HostList wraps one of the two, and the methods choose by
 * whether table_ is set. Taps go through reveal, and both reveal and scroll move the list by
 * dragTo, which clamps the offset and lays the list out again. findOffScreen sets the offset
 * directly instead, and puts it back if it finds nothing.
 */
#include "host/HostList.h"

#include <algorithm>

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewLayout.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace kit {

// One pointer must be set: methods test table_ and otherwise use collection_ without a check. The
// factory below keeps to this.
HostList::HostList(std::shared_ptr<UITableView> table, std::shared_ptr<UICollectionView> collection)
    : table_(std::move(table)), collection_(std::move(collection)) {}

std::optional<HostList> HostList::of(const std::shared_ptr<UIView>& view) {
    if (auto table = std::dynamic_pointer_cast<UITableView>(view)) return HostList(table, nullptr);
    if (auto collection = std::dynamic_pointer_cast<UICollectionView>(view))
        return HostList(nullptr, collection);
    return std::nullopt;
}

// Takes the first list in the order findAll returns them, passing over those not shown.
std::optional<HostList> HostList::top(const std::shared_ptr<UIWindow>& window) {
    auto lists = ViewTreeText::findAll(window, [](const UIView& view) {
        return (dynamic_cast<const UITableView*>(&view) || dynamic_cast<const UICollectionView*>(&view)) &&
               ViewTreeText::isShown(view);
    });
    if (lists.empty()) return std::nullopt;
    return of(lists.front());
}

std::shared_ptr<UIScrollView> HostList::view() const {
    if (table_) return table_;
    return collection_;
}

// The section is tested before its rows are counted, so a count is asked just of a section that
// exists.
bool HostList::exists(const IndexPath& path) const {
    if (path.section < 0 || path.row < 0) return false;
    if (table_)
        return path.section < table_->numberOfSections() && path.row < table_->numberOfRows(path.section);
    return path.section < collection_->numberOfSections() &&
           path.row < collection_->numberOfItems(path.section);
}

// The paths come out in ascending order, by section and then row; an empty section adds none.
std::vector<IndexPath> HostList::paths() const {
    std::vector<IndexPath> all;
    const int sections = table_ ? table_->numberOfSections() : collection_->numberOfSections();
    for (int section = 0; section < sections; ++section) {
        const int rows = table_ ? table_->numberOfRows(section) : collection_->numberOfItems(section);
        for (int row = 0; row < rows; ++row) all.push_back(IndexPath::forRow(row, section));
    }
    return all;
}

std::vector<IndexPath> HostList::visible() const {
    auto shown = table_ ? table_->indexPathsForVisibleRows() : collection_->indexPathsForVisibleItems();
    // scroll and countBelow take front() and back() as the first and last shown row, which holds
    // just after sorting.
    std::sort(shown.begin(), shown.end());
    return shown;
}

bool HostList::isOnScreen(const IndexPath& path) const {
    return table_ ? static_cast<bool>(table_->cellForRow(path))
                  : static_cast<bool>(collection_->cellForItem(path));
}

// With rows 0 to 9 in one section and 2 to 5 shown, the answer is 4. With nothing shown it is 0,
// however many rows there are.
int HostList::countBelow() const {
    const auto all = paths();
    const auto shown = visible();
    if (shown.empty()) return 0;
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const auto& p) { return p > shown.back(); }));
}

CGRect HostList::rectOf(const IndexPath& path) const {
    if (table_) return table_->rectForRow(path);
    auto attributes = collection_->layoutAttributesForItem(path);
    return attributes ? attributes->frame : CGRect::zero();
}

// Nothing clamps a scroll view's offset, so the front end keeps its drags within the content, as a finger
// would feel it.
CGFloat HostList::clamped(CGFloat y) const {
    auto scroll = view();
    const CGFloat lowest = -scroll->contentInset().top;
    // Content shorter than the list would put the highest offset below the lowest, which
    // std::clamp does not allow. With a top inset of 20, content of 100 and a height of 600, -500
    // is raised to -20, and the list stays at its top.
    const CGFloat highest = std::max(
        lowest, scroll->contentSize().height + scroll->contentInset().bottom - scroll->bounds().height());
    return std::clamp(y, lowest, highest);
}

std::optional<std::string> HostList::dragTo(CGFloat y) {
    auto scroll = view();
    auto refusal = scroll->simulateDrag({scroll->contentOffset().x, clamped(y)});
    // Lays out at once, so that callers find the cells of the new offset.
    scroll->layoutIfNeeded();
    return refusal;
}

namespace {

// What stays of `shown` once the covers that reach over its top or bottom edge are cut away.
CGRect clearOf(CGRect shown, const std::vector<CGRect>& covers) {
    // With 0 to 600 shown, a bar at 0 to 64 and another at 550 to 600 leave 64 to 550. A cover
    // that touches neither edge cuts nothing.
    for (const auto& cover : covers) {
        if (cover.maxX() <= shown.minX() || cover.minX() >= shown.maxX()) continue;
        CGFloat top = shown.minY();
        CGFloat bottom = shown.maxY();
        if (cover.minY() <= top && cover.maxY() > top) top = cover.maxY();
        if (cover.maxY() >= bottom && cover.minY() < bottom) bottom = cover.minY();
        if (bottom <= top) return CGRect::zero();
        shown = {shown.minX(), top, shown.width(), bottom - top};
    }
    return shown;
}

}  // namespace

// Gives the middle of the part of the cell that can be seen, in the cell's own coordinates, or
// nothing when there is no cell or no part stays clear. The covers must be in window coordinates.
std::optional<CGPoint> HostList::fingerPoint(const IndexPath& path, const std::vector<CGRect>& covers) const {
    std::shared_ptr<UIView> cell =
        table_ ? std::static_pointer_cast<UIView>(table_->cellForRow(path)) : collection_->cellForItem(path);
    if (!cell) return std::nullopt;
    auto scroll = view();
    CGRect shown = cell->frame().intersection(scroll->bounds());
    if (shown.isEmpty()) return std::nullopt;
    // In the window's coordinates, where the bars are.
    shown = scroll->convertTo(shown, nullptr);
    if (auto window = scroll->window()) shown = shown.intersection(window->bounds());
    if (shown.isEmpty()) return std::nullopt;
    shown = clearOf(shown, covers);
    if (shown.isEmpty()) return std::nullopt;
    return cell->convertFrom(CGPoint{shown.midX(), shown.midY()}, nullptr);
}

std::optional<std::string> HostList::tap(const IndexPath& path) {
    // The row is brought on screen first; if that drag is refused, the tap is not tried and the
    // refusal is returned.
    if (auto refusal = reveal(path)) return refusal;
    return table_ ? table_->simulateTapRow(path) : collection_->simulateTapItem(path);
}

std::optional<std::string> HostList::reveal(const IndexPath& path) {
    if (isOnScreen(path)) return std::nullopt;
    const CGRect row = rectOf(path);
    const CGFloat top = view()->contentOffset().y;
    const CGFloat height = view()->bounds().height();
    // Moves no further than needed: a row above goes to the top edge, one below to the bottom
    // edge. With a height of 600, a row at 900 to 950 asks for offset 350.
    return dragTo(row.minY() < top ? row.minY() : row.maxY() - height);
}

std::optional<std::string> HostList::scroll(Direction direction, int rows) {
    const CGFloat from = view()->contentOffset().y;
    const bool down = direction == Direction::down;
    // With no row count, the target is one full height away.
    CGFloat to = from + (down ? 1 : -1) * view()->bounds().height();
    if (rows > 0) {
        const auto shown = visible();
        if (shown.empty()) return "nothing to scroll";
        // By rows as the list shows them: the items side by side in a grid make one row.
        std::vector<CGFloat> tops;
        for (const auto& path : paths()) tops.push_back(rectOf(path).minY());
        std::sort(tops.begin(), tops.end());
        // unique drops just neighbouring duplicates, hence the sort before it. Grid items at 0, 0,
        // 100, 100 and 200 leave 0, 100 and 200, so one row down from 100 is 200.
        tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        const CGFloat firstTop = rectOf(shown.front()).minY();
        const auto first = std::lower_bound(tops.begin(), tops.end(), firstTop) - tops.begin();
        const auto target = std::clamp<std::ptrdiff_t>(first + (down ? rows : -rows), 0,
                                                       static_cast<std::ptrdiff_t>(tops.size()) - 1);
        to = tops[static_cast<std::size_t>(target)];
    }
    // Compares the clamped target, so a list already at its limit says so instead of making a drag
    // that goes nowhere.
    if (clamped(to) == from) return down ? "already at the end" : "already at the top";
    return dragTo(to);
}

// Pages through the list from its top. On success the list stays where the text shows, so the
// returned view is on screen; otherwise the old offset is restored.
std::shared_ptr<UIView> HostList::findOffScreen(const std::string& text) {
    auto scroll = view();
    const CGPoint start = scroll->contentOffset();
    const auto showing = [&] {
        scroll->layoutIfNeeded();
        auto found =
            ViewTreeText::findAll(std::static_pointer_cast<UIView>(scroll), ViewTreeText::withText(text));
        return found.empty() || !ViewTreeText::isShown(*found.front()) ? nullptr : found.front();
    };
    // At least 1, so that a list without height still advances.
    const CGFloat page = std::max<CGFloat>(scroll->bounds().height(), 1);
    for (CGFloat y = clamped(-scroll->contentInset().top);; y = clamped(y + page)) {
        scroll->setContentOffset({start.x, y});
        if (auto found = showing()) return found;
        // The loop's one exit without a find: the clamp no longer lets y move. Content of 1500 in
        // a height of 600, without insets, is searched at 0, 600 and 900.
        if (clamped(y + page) == y) break;
    }
    scroll->setContentOffset(start);
    scroll->layoutIfNeeded();
    return nullptr;
}

}  // namespace kit
