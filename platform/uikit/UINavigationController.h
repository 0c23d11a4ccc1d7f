#pragma once

#include <memory>
#include <vector>

#include "uikit/UINavigationBar.h"
#include "uikit/UIViewController.h"

namespace kit {

// A stack of screens under a navigation bar. The stack owns its screens; only the top one's view is in the
// controller's view, and only the top one gets the appearance calls. The bar's back button pops, animated.
class UINavigationController : public UIViewController {
  public:
    using Stack = std::vector<std::shared_ptr<UIViewController>>;

    UINavigationController();
    explicit UINavigationController(const Coder& coder);
    explicit UINavigationController(std::shared_ptr<UIViewController> root);

    const Stack& viewControllers() const { return stack_; }
    void setViewControllers(Stack controllers, bool animated = false);
    // A screen already on a stack, or held by another parent, is not pushed.
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // None when only the root is left.
    std::shared_ptr<UIViewController> popViewController(bool animated);
    // The screens taken off; none when the screen is not on the stack.
    Stack popToViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    Stack popToRootViewController(bool animated);
    std::shared_ptr<UIViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    const std::shared_ptr<UINavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return bar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool hidesBarsOnSwipe() const { return hidesBarsOnSwipe_; }
    void setHidesBarsOnSwipe(bool hides) { hidesBarsOnSwipe_ = hides; }

    std::shared_ptr<UIViewController> visibleChildViewController() const override {
        return topViewController();
    }
    void loadView() override;
    // Places the bar and the top screen's view.
    void layoutContent();

  protected:
    void postInit() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

  private:
    void transition(Stack next, bool animated);
    void install(const std::shared_ptr<UIViewController>& controller);
    void uninstall(const std::shared_ptr<UIViewController>& controller);
    void syncBar();

    Stack stack_;
    std::shared_ptr<UIViewController> pendingRoot_;
    std::shared_ptr<UINavigationBar> bar_;
    bool hidesBarsOnSwipe_ = false;
};

}  // namespace kit
