#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UITabBar.h"
#include "uikit/UIViewController.h"

namespace kit {

class UITabBarController;

// Asked about taps on the tab bar only; selections made in code are not asked.
class UITabBarControllerDelegate {
  public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool shouldSelect(UITabBarController& tabBarController,
                              const std::shared_ptr<UIViewController>& controller) {
        return true;
    }
    virtual void didSelect(UITabBarController& tabBarController,
                           const std::shared_ptr<UIViewController>& controller) {}
};

// Tabs of screens with a tab bar at the bottom. It owns its tabs; only the selected tab's view is shown, and
// loaded on its first selection. A selection takes effect at once: the old tab disappears and the new one
// appears.
class UITabBarController : public UIViewController {
  public:
    using Tabs = std::vector<std::shared_ptr<UIViewController>>;

    UITabBarController();
    explicit UITabBarController(const Coder& coder);

    const Tabs& viewControllers() const { return tabs_; }
    // The selected screen stays selected when it is in the new list; otherwise the index is kept within it.
    void setViewControllers(Tabs controllers, bool animated = false);
    // Out of range is ignored; the same index does nothing.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);

    const std::shared_ptr<UITabBar>& tabBar() const { return tabBar_; }
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // A tap on a tab from the host or a test: asks the delegate, then selects. Refused, with the reason,
    // when the index is out of range, the tab bar takes no touch, or the delegate says no.
    [[nodiscard]] std::optional<std::string> simulateTapTab(int index);

    std::shared_ptr<UIViewController> visibleChildViewController() const override {
        return selectedViewController();
    }
    void loadView() override;
    void layoutContent();

  protected:
    void postInit() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

  private:
    void select(int index, const std::shared_ptr<UIViewController>& old);
    void install(const std::shared_ptr<UIViewController>& controller);
    void syncItems();

    Tabs tabs_;
    int selected_ = -1;
    std::shared_ptr<UITabBar> tabBar_;
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
};

}  // namespace kit
