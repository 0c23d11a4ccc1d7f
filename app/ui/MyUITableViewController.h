#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ShopSchedule.h"
#include "uikit/UITableViewController.h"

namespace app {

class RightMenuViewController;

// The base of the table screens. It gives them what the plain base screen gives the others, except the
// message strip: a closed shop is announced with a banner under the navigation bar instead, and the
// opening schedule never changes the settings here. A screen it presents always comes up full-height.
class MyUITableViewController : public kit::UITableViewController,
                                public kit::UIViewControllerTransitioningDelegate {
  public:
    enum class MyPresentationViewControllerStyle { Half = 0, Full = 1 };

    MyUITableViewController();
    explicit MyUITableViewController(kit::UITableViewStyle style);
    explicit MyUITableViewController(const kit::Coder& coder);
    explicit MyUITableViewController(std::string nibName);

    // The initial screen of the storyboard named after the class; none when there is no such storyboard.
    static std::shared_ptr<kit::UIViewController> storyboardInstance(const std::string& className);

    // Stored only: the presentation choice looks at plain base screens alone.
    MyPresentationViewControllerStyle presentationStyle() const { return presentationStyle_; }
    void setPresentationStyle(MyPresentationViewControllerStyle style) { presentationStyle_ = style; }

    // The value last given to addShoppingCart.
    std::optional<bool> ShopingCartToRight;

    // The screen's own presentation controller, besides the one it hands out to the screens it presents.
    using kit::UITableViewController::presentationController;
    std::shared_ptr<kit::UIPresentationController> presentationController(
        const std::shared_ptr<kit::UIViewController>& presented,
        const std::shared_ptr<kit::UIViewController>& presenting,
        const std::shared_ptr<kit::UIViewController>& source) override;

    virtual kit::CGFloat getNavigationbarHeight();
    virtual void AddSearchButton();
    virtual void ShowSearchViewController();
    // The side-menu screen on the drawer of the customer's language: left for English, right otherwise.
    virtual std::shared_ptr<RightMenuViewController> GetMenuController();
    virtual void CheckInternet();
    virtual void AddMenuButton();
    virtual void RightBarClick();
    virtual void ShowShoppingCart();
    virtual void BindToChangeCartCount() {}
    virtual void UpdateCartCount() {}
    virtual void addShoppingCart(bool toRight = false);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Whether the opening schedule closes the shop on that day (0 is Sunday) in that hour: the hour as
    // "HH:00" compared as text with the ranges of the day's first entry, both ends included.
    static bool scheduleClosesShopInHour(const std::vector<ShopSchedule>& schedule, int day, int hour);

  protected:
    void postInit() override;

  private:
    void announceClosedShop();

    MyPresentationViewControllerStyle presentationStyle_ = MyPresentationViewControllerStyle::Full;
};

}  // namespace app
