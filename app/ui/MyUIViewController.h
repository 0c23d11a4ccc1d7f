#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/ShopSchedule.h"
#include "foundation/Date.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

namespace app {

// The day of the week of the date in the current calendar: 0 is Sunday, 6 Saturday.
int dayOfWeek(kit::Date date);

// The base of the app's screens: the menu button and the side drawer, the search popup and the way to the
// cart, the bar look, the message strip with the pinned or closed-shop message, the offline bar, and half or
// full presentation of the screens it presents. Screens that override viewDidLoad or viewWillAppear call
// this class's version.
class MyUIViewController : public kit::UIViewController, public kit::UIViewControllerTransitioningDelegate {
  public:
    enum class MyPresentationViewControllerStyle { Half = 0, Full = 1 };

    MyUIViewController();
    explicit MyUIViewController(const kit::Coder& coder);
    explicit MyUIViewController(std::string nibName);

    // The initial screen of the storyboard named after the class; none when there is no such storyboard.
    static std::shared_ptr<kit::UIViewController> storyboardInstance(const std::string& className);
    template <class T>
    static std::shared_ptr<kit::UIViewController> storyboardInstance();

    // How this screen wants to be shown when a base screen presents it; popups answer Half always.
    virtual MyPresentationViewControllerStyle presentationStyle() const { return presentationStyle_; }
    virtual void setPresentationStyle(MyPresentationViewControllerStyle style) { presentationStyle_ = style; }

    // Set by screens and their scenes; nothing here reads it.
    bool ShowPin = false;
    // The message strip, when the screen's scene has one; it reads absent once the strip was removed.
    std::weak_ptr<kit::UILabel> PinnedMessage;
    // The value last given to addShoppingCart.
    std::optional<bool> ShopingCartToRight;

    // The half controller for a base screen that wants Half, the full one for everything else.
    // The screen's own presentation controller, besides the one it hands out to the screens it presents.
    using kit::UIViewController::presentationController;
    std::shared_ptr<kit::UIPresentationController> presentationController(
        const std::shared_ptr<kit::UIViewController>& presented,
        const std::shared_ptr<kit::UIViewController>& presenting,
        const std::shared_ptr<kit::UIViewController>& source) override;
    static std::shared_ptr<kit::UIPresentationController> presentationControllerFor(
        const std::shared_ptr<kit::UIViewController>& presented,
        const std::shared_ptr<kit::UIViewController>& presenting);

    virtual kit::CGFloat getNavigationbarHeight();
    virtual void CheckInternet();
    virtual void DismisKeyboard();
    virtual void AddMenuButton();
    virtual void AddSearchButton();
    virtual void ShowSearchViewController();
    virtual void ShowShoppingCart();
    virtual void RightBarClick();
    virtual void addShoppingCart(bool toRight = false);
    virtual void BindToChangeCartCount() {}
    virtual void UpdateCartCount() {}
    virtual void ReDrawMySelf() {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Whether the opening schedule closes the shop on that day (0 is Sunday) at that time: the first entry
    // for the day counts, and a range holds the times from its start to its end, both included.
    static bool scheduleClosesShop(const std::vector<ShopSchedule>& schedule, int day, int hour, int minute);

  protected:
    void postInit() override;

  private:
    static std::string classNameOf(const std::type_info& type);
    // Shows the pinned message on the strip; false when there is none to show here.
    bool showPinnedMessage();
    // Applies the opening schedule to the strip and the settings; false when the appearance ends here.
    bool applyOpeningHours();

    MyPresentationViewControllerStyle presentationStyle_ = MyPresentationViewControllerStyle::Full;
};

template <class T>
std::shared_ptr<kit::UIViewController> MyUIViewController::storyboardInstance() {
    return storyboardInstance(classNameOf(typeid(T)));
}

}  // namespace app
