#pragma once

#include <map>
#include <memory>
#include <optional>

namespace kit {
class UIView;
}

namespace app {

// Which row and slot each tappable image of a table of rows stands for. The view tags collide for later
// rows, so taps are routed by this exact mark; a view that was never marked (or is gone) has none.
class RowImageMarks {
  public:
    struct Mark {
        int row = 0;
        // -1 for a single banner, else the image's place in its grid.
        int slot = -1;
    };

    void mark(const std::shared_ptr<kit::UIView>& view, Mark mark);
    std::optional<Mark> find(const std::shared_ptr<kit::UIView>& view) const;

  private:
    std::map<std::weak_ptr<kit::UIView>, Mark, std::owner_less<std::weak_ptr<kit::UIView>>> marks_;
};

}  // namespace app
