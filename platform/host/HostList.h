#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"

namespace kit {

class UICollectionView;
class UIScrollView;
class UITableView;
class UIView;
class UIWindow;

// A table or a collection as the front end moves through it: its rows (or items) in order, the ones on
// screen, and a finger that scrolls it.
class HostList {
  public:
    enum class Direction { down, up };

    // The front one of the screen's shown tables and collections, which `select` and `scroll` act on.
    static std::optional<HostList> top(const std::shared_ptr<UIWindow>& window);
    // None for a view that is neither.
    static std::optional<HostList> of(const std::shared_ptr<UIView>& view);

    std::shared_ptr<UIScrollView> view() const;
    bool isTable() const { return static_cast<bool>(table_); }
    bool exists(const IndexPath& path) const;
    std::vector<IndexPath> paths() const;
    bool isOnScreen(const IndexPath& path) const;
    // Rows after the last one on screen.
    int countBelow() const;

    // The middle of the part of the row a person sees, in the row's own coordinates: inside the list's
    // bounds and the window, and clear of `covers` (bars over the list, in window coordinates). None when
    // no part of the row shows.
    std::optional<CGPoint> fingerPoint(const IndexPath& path, const std::vector<CGRect>& covers) const;
    // A finger on the row, once it is on screen.
    std::optional<std::string> tap(const IndexPath& path);
    // Brings the row on screen by the least drag, as a finger would, when it is not there yet.
    std::optional<std::string> reveal(const IndexPath& path);
    // By a page (rows 0) or by that many rows; refused when it is already at that end.
    std::optional<std::string> scroll(Direction direction, int rows);
    // Looks for a row showing the text, a page at a time from the top; leaves the list where it was when
    // none does.
    std::shared_ptr<UIView> findOffScreen(const std::string& text);

  private:
    HostList(std::shared_ptr<UITableView> table, std::shared_ptr<UICollectionView> collection);
    std::vector<IndexPath> visible() const;
    CGRect rectOf(const IndexPath& path) const;
    CGFloat clamped(CGFloat y) const;
    std::optional<std::string> dragTo(CGFloat y);

    std::shared_ptr<UITableView> table_;
    std::shared_ptr<UICollectionView> collection_;
};

}  // namespace kit
