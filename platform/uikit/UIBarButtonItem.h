#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIBarItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace kit {

enum class UIBarButtonItemStyle { plain = 0, bordered = 1, done = 2 };

enum class UIBarButtonSystemItem {
    done = 0,
    cancel = 1,
    edit = 2,
    save = 3,
    add = 4,
    flexibleSpace = 5,
    fixedSpace = 6,
    compose = 7,
    reply = 8,
    action = 9,
    organize = 10,
    bookmarks = 11,
    search = 12,
    refresh = 13,
    stop = 14,
    camera = 15,
    trash = 16,
    play = 17,
    pause = 18,
    rewind = 19,
    fastForward = 20,
};

// A button of a navigation bar or toolbar: a title or image with a target and an action by name, or a custom
// view that handles its own touches. The target is held weakly.
class UIBarButtonItem : public UIBarItem {
  public:
    UIBarButtonItem() = default;
    UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style,
                    const std::shared_ptr<Object>& target, std::optional<std::string> action);
    UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                    const std::shared_ptr<Object>& target, std::optional<std::string> action);
    // The system Done item has the title "Done" and the done style.
    UIBarButtonItem(UIBarButtonSystemItem systemItem, const std::shared_ptr<Object>& target,
                    std::optional<std::string> action);
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);

    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style) { style_ = style; }
    std::optional<UIBarButtonSystemItem> systemItem() const { return systemItem_; }
    std::shared_ptr<UIView> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view) { customView_ = std::move(view); }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const std::optional<std::string>& action() const { return action_; }
    void setAction(std::optional<std::string> action) { action_ = std::move(action); }
    const std::optional<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width) { width_ = width; }

    // A tap from the host or a test: runs the action on the target with the item as sender. Refused, with
    // the reason, when disabled, without an action or target, or when the item is a custom view (tap that).
    [[nodiscard]] std::optional<std::string> simulateTap();

    // "item(title)" and the like, for dumps.
    std::string describe() const;

  private:
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::plain;
    std::optional<UIBarButtonSystemItem> systemItem_;
    std::shared_ptr<UIView> customView_;
    std::weak_ptr<Object> target_;
    std::optional<std::string> action_;
    std::optional<UIColor> tintColor_;
    CGFloat width_ = 0;
};

}  // namespace kit
