/*
 * Functions that fit out the screen passed to them and keep no state of their own. Colours come
 * from the shared shop settings and the drawer from a shell hook, both read when a function is
 * called. growMenuButton and toggleMenu animate the custom view of the right bar item, which
 * putBarButton can supply, so that call has to come first for the button to move. A missing
 * storyboard, navigation controller or drawer ends or skips the step that needs it. A tap on the
 * offline bar goes to retryOffline, which runs the screen's viewDidLoad again.
 */
#include "ui/BaseScreenParts.h"

#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Localize.h"
#include "services/SideDrawerController.h"
#include "ui/CustomerLanguage.h"
#include "ui/GlobalFunctions.h"
#include "ui/HalfScreenPopup.h"
#include "ui/MyUIViewController.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"

namespace app::BaseScreenParts {

namespace {

constexpr kit::CGFloat kOfflineBarHeight = 40;
constexpr kit::CGFloat kOfflineBarYWithoutNavigation = 30;
constexpr kit::CGFloat kOfflineBarZPosition = 100;
constexpr kit::CGFloat kOfflineTitleSize = 12;

// Read from the settings at each call, so an image or bar tinted earlier keeps its old colour
// until it is set again.
kit::UIColor secondThemeColor() {
    return kit::HexColor::color(GlobalVariables::shared().ShopSetting.APPSecondColor);
}

std::shared_ptr<kit::UIView> menuButtonView(kit::UIViewController& screen) {
    auto item = screen.navigationItem()->rightBarButtonItem();
    return item ? item->customView() : nullptr;
}

// Animates from the transform the view has now back to identity, so callers shrink the view first.
// The damping of 0.5 makes it overshoot its full size before it settles.
void springBack(const std::shared_ptr<kit::UIView>& view, kit::TimeInterval duration,
                kit::TimeInterval delay) {
    kit::UIView::animate(duration, delay, 0.5, 10, kit::UIViewAnimationOptions::curveLinear,
                         [&view] { view->setTransform(kit::CGAffineTransform::identity()); });
}

// An unset hook and a hook that returns null both count as no drawer.
std::shared_ptr<kit::SideDrawerController> drawer() {
    const auto& sideDrawer = ShellHooks::shared().sideDrawer;
    return sideDrawer ? sideDrawer() : nullptr;
}

void retryOffline(const std::weak_ptr<kit::UIView>& weakBar,
                  const std::weak_ptr<kit::UIViewController>& weakScreen) {
    // While still offline nothing changes, so the bar stays and can be tapped again.
    if (!GlobalFunctions::isConnectedToNetwork()) return;
    // The old bar goes before the reload, so a bar added during viewDidLoad does not lie on top of
    // it.
    if (auto bar = weakBar.lock()) bar->removeFromSuperview();
    auto screen = weakScreen.lock();
    if (!screen) return;
    UIViewControllerExt::loadingDismis(*screen);
    // A direct call on the same instance: whatever viewDidLoad sets up runs a second time on a
    // screen that already has its views.
    screen->viewDidLoad();
}

}  // namespace

std::shared_ptr<kit::UIButton> putBarButton(kit::UIViewController& screen, std::string_view imageName,
                                            const std::string& action, BarSide side) {
    std::shared_ptr<kit::UIImage> image;
    // When the image is missing the button is still made, with no background and a size of 0 by 0.
    if (auto plain = kit::UIImage::named(imageName))
        image = UIImageExt::imageWithColorWithColor1(*plain, secondThemeColor());
    const kit::CGSize size = image ? image->size() : kit::CGSize{};
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, size.width, size.height});
    if (auto target = screen.sharedAs<kit::Object>())
        button->addTarget(target, action, kit::UIControlEvents::touchUpInside);
    button->setBackgroundImage(image, kit::UIControlState::normal);

    const auto& navigationItem = screen.navigationItem();
    auto item =
        side == BarSide::right ? navigationItem->rightBarButtonItem() : navigationItem->leftBarButtonItem();
    // With no item on that side the finished button is dropped and the caller gets null.
    if (!item) return nullptr;
    item->setCustomView(button);
    // Setting the item again lets a bar that shows it pick up the new view.
    if (side == BarSide::right) {
        navigationItem->setRightBarButtonItem(item);
    } else {
        navigationItem->setLeftBarButtonItem(item);
    }
    return button;
}

void growMenuButton(kit::UIViewController& screen) {
    auto view = menuButtonView(screen);
    if (!view) return;
    // Scale 0 applies at once and hides the button during the half-second delay before it springs
    // up.
    view->setTransform(kit::CGAffineTransform::scale(0, 0));
    springBack(view, 1.0, 0.5);
}

void toggleMenu(kit::UIViewController& screen) {
    if (auto view = menuButtonView(screen)) {
        view->setTransform(kit::CGAffineTransform::scale(0.1, 0.1));
        springBack(view, 0.7, 0);
    }
    // Independent of the button above: a screen without a menu view still toggles the drawer.
    // English opens the left side, any other language the right.
    if (auto container = drawer()) {
        container->toggleDrawerSide(customerIsEnglish() ? kit::DrawerSide::left : kit::DrawerSide::right,
                                    true);
    }
}

void applyBarLook(kit::UIViewController& screen) {
    auto navigation = screen.navigationController();
    if (!navigation) return;
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setTintColor(secondThemeColor());
}

void presentSearchPopup(kit::UIViewController& screen) {
    auto board = screen.storyboard();
    auto self = screen.sharedAs<kit::UIViewController>();
    if (!board || !self) return;
    auto popup = board->instantiateViewController("SearchPopupViewController");
    if (!popup) return;
    // The link is optional: a popup of another class is still presented, but without a way back to
    // this screen.
    if (auto half = std::dynamic_pointer_cast<HalfScreenPopup>(popup)) half->ParentViewController = self;
    // The custom style makes the platform ask the transitioning delegate for a presentation
    // controller. A screen that does not implement that interface gives a null delegate here.
    popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    popup->setTransitioningDelegate(
        std::dynamic_pointer_cast<kit::UIViewControllerTransitioningDelegate>(self));
    if (auto base = std::dynamic_pointer_cast<MyUIViewController>(popup)) {
        base->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Half);
    }
    // The overlay is added in the completion block, once the popup is up; the block's own pointer
    // keeps the screen alive until then.
    self->present(popup, true, [self] { UIViewExt::addOverlay(self->view()); });
}

void pushCart(kit::UIViewController& screen) {
    auto board = screen.storyboard();
    auto navigation = screen.navigationController();
    if (!board || !navigation) return;
    if (auto cart = board->instantiateViewController("CartViewController"))
        navigation->pushViewController(cart, true);
}

// Walks from the drawer to its centre tab bar, then to the first tab's navigation controller. Each
// cast may give null, and the first tab is read only after the list is known not to be empty.
kit::CGFloat navigationBarHeight() {
    auto container = drawer();
    auto tabs = container
                    ? std::dynamic_pointer_cast<kit::UITabBarController>(container->centerViewController())
                    : nullptr;
    if (!tabs || tabs->viewControllers().empty()) return 0;
    auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(tabs->viewControllers().front());
    return navigation ? navigation->navigationBar()->bounds().size.height : 0;
}

void addOfflineBarIfOffline(kit::UIViewController& screen, std::string_view title) {
    if (GlobalFunctions::isConnectedToNetwork()) return;
    auto root = screen.view();
    // With a navigation controller the bar starts at the top of the view; without one it starts 30
    // points down.
    const kit::CGFloat y = screen.navigationController() ? 0 : kOfflineBarYWithoutNavigation;
    auto bar = kit::make<kit::UIView>(kit::CGRect{0, y, root->frame().size.width, kOfflineBarHeight});
    bar->setBackgroundColor(UIColorExt::color(UIColorExt::my::reddark));
    // Raised so that it draws above sibling views added later with a lower z position.
    bar->layer()->setZPosition(kOfflineBarZPosition);

    // The bar's frame is in the root view's coordinates. On a 375-point screen without navigation
    // it is {0, 30, 375, 40}, which would put the button 30 points too low inside the bar; the
    // later switch to bounds gives {0, 0, 375, 40}.
    auto button = kit::make<kit::UIButton>(bar->frame());
    button->setTitle(kit::localized(title), kit::UIControlState::normal);
    button->titleLabel()->setFont(kit::UIFont::boldSystemFont(kOfflineTitleSize));
    button->titleLabel()->setTextAlignment(kit::NSTextAlignment::center);
    button->setTitleColor(UIColorExt::color(UIColorExt::my::black), kit::UIControlState::highlighted);
    // Weak, because the screen's view holds the bar and the bar holds the button with its handler;
    // strong pointers here would form a cycle.
    std::weak_ptr<kit::UIView> weakBar = bar;
    std::weak_ptr<kit::UIViewController> weakScreen = screen.sharedAs<kit::UIViewController>();
    UIButtonExt::actionHandleWithControlEvents(*button, kit::UIControlEvents::touchUpInside,
                                               [weakBar, weakScreen] { retryOffline(weakBar, weakScreen); });
    // The button needs its superview before it can be bound to that view's bounds.
    bar->addSubview(button);
    UIViewExt::bindFrameToSuperviewBounds(*button);
    // Constraints are only recorded here, so place the button where the pins put it.
    button->setFrame(bar->bounds());
    root->addSubview(bar);
}

}  // namespace app::BaseScreenParts
