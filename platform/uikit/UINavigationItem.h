#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Object.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIView.h"

namespace kit {

// What a screen shows in the navigation bar while it is on top: a title or a title view (which hides the
// title), bar button items on either side, and how its back button looks.
class UINavigationItem : public Object {
  public:
    using Items = std::vector<std::shared_ptr<UIBarButtonItem>>;

    UINavigationItem() = default;
    explicit UINavigationItem(std::optional<std::string> title) : title_(std::move(title)) {}

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);
    const std::optional<std::string>& prompt() const { return prompt_; }
    void setPrompt(std::optional<std::string> prompt) { prompt_ = std::move(prompt); }

    // The first item of each side, or none.
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    // Side lists; the first item sits at the outer edge.
    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items, bool animated = false);
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items, bool animated = false);

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // What the next screen's back button shows while this item is below the top.
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);

    // The bar that shows the item listens here.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    void changed();

    std::optional<std::string> title_;
    std::shared_ptr<UIView> titleView_;
    std::optional<std::string> prompt_;
    Items left_;
    Items right_;
    bool hidesBackButton_ = false;
    std::shared_ptr<UIBarButtonItem> backItem_;
    std::function<void()> onChange_;
};

}  // namespace kit
