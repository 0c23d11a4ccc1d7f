#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UIColor.h"

namespace kit {

// The destructive style is the default one, as on the phone.
enum class UITableViewRowActionStyle { default_ = 0, destructive = 0, normal = 1 };

// A button that a swipe on a table row uncovers. The handler is stored, so it must not hold its screen
// strongly.
class UITableViewRowAction : public Object {
  public:
    using Handler =
        std::function<void(const std::shared_ptr<UITableViewRowAction>& action, const IndexPath& indexPath)>;

    UITableViewRowAction(UITableViewRowActionStyle style, std::string title, Handler handler);

    UITableViewRowActionStyle style() const { return style_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // None draws the style's colour.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
    const Handler& handler() const { return handler_; }

    // What a tap on the uncovered button does: runs the handler for the row.
    void perform(const IndexPath& indexPath);

  private:
    UITableViewRowActionStyle style_;
    std::string title_;
    std::optional<UIColor> backgroundColor_;
    Handler handler_;
};

}  // namespace kit
