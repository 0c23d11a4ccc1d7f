/*
 * Declares a bar that stores its tab items, the selected item and its look. The bar owns its items
 * but only watches the selected one, so replacing the items can leave selectedItem() null.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/UITabBarItem.h"
#include "uikit/UIView.h"

namespace kit {

// The strip of tab items at the bottom of a tab-bar controller, 49 points high.
class UITabBar : public UIView {
  public:
    // Also read by the controller's layout, so the bar's default frame and its laid-out frame
    // agree.
    static constexpr CGFloat height = 49;

    UITabBar();
    explicit UITabBar(const CGRect& frame);

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool animated = false);
    std::shared_ptr<UITabBarItem> selectedItem() const { return selected_.lock(); }
    // The item is not looked up in items(); one from elsewhere is stored but gets no star in the
    // description. Null clears the selection.
    void setSelectedItem(const std::shared_ptr<UITabBarItem>& item) { selected_ = item; }

    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
    const std::optional<UIColor>& unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<UIColor> color) { unselectedTint_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::shared_ptr<UIImage>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<UIImage> image) { backgroundImage_ = std::move(image); }

  protected:
    std::string describeContent() const override;

  private:
    std::vector<std::shared_ptr<UITabBarItem>> items_;
    // Weak, so an item dropped from items_ is not kept alive by being selected.
    std::weak_ptr<UITabBarItem> selected_;
    std::optional<UIColor> barTintColor_;
    std::optional<UIColor> unselectedTint_;
    bool translucent_ = true;
    std::shared_ptr<UIImage> backgroundImage_;
};

}  // namespace kit
