#include "placeholders/ActivityViewController.h"
#include "placeholders/AddToCartViewController.h"
#include "placeholders/CartViewController.h"
#include "placeholders/ChooseCountViewController.h"
#include "placeholders/ChooseShippingMethodTVC.h"
#include "placeholders/ExploreViewController.h"
#include "placeholders/IntroduceToFreindViewController.h"
#include "placeholders/LoginViewController.h"
#include "placeholders/LotteriesViewController.h"
#include "placeholders/NewProductDetailsViewController.h"
#include "placeholders/NewRegisterVC.h"
#include "placeholders/NotificationsViewController.h"
#include "placeholders/OrderHistoryViewController.h"
#include "placeholders/PageviewController.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/PostRSSViewController.h"
#include "placeholders/SingleRSSPostViewController.h"
#include "shell/ShellScenes.h"
#include "ui/MainStoryboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"

namespace app {

namespace {

constexpr const char* kNotifications = "NotificationsViewController";
constexpr const char* kChooseCount = "ChooseCountViewController";

}  // namespace

void registerPlaceholderScenes() {
    registerPlaceholderScene<NewProductDetailsViewController>(kMainStoryboard,
                                                              "NewProductDetailsViewController");
    registerPlaceholderScene<SingleRSSPostViewController>(kMainStoryboard, "SingleRSSPostViewController");
    registerPlaceholderScene<LoginViewController>(kMainStoryboard, "LoginViewController");
    registerPlaceholderScene<OrderHistoryViewController>(kMainStoryboard, "OrderHistoryViewController");
    registerPlaceholderScene<IntroduceToFreindViewController>(kMainStoryboard,
                                                              "IntroduceToFreindViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<LotteriesViewController>(kMainStoryboard, "LotteriesViewController");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
    registerPlaceholderScene<ActivityViewController>(kMainStoryboard, "ActivityViewController");
    registerPlaceholderScene<CartViewController>(kMainStoryboard, "CartViewController");
    registerPlaceholderScene<ExploreViewController>(kMainStoryboard, "ExploreViewController");
    registerPlaceholderScene<AddToCartViewController>(kMainStoryboard, "AddToCartViewController");
    registerPlaceholderScene<NewRegisterVC>(kMainStoryboard, "NewRegisterVC");
    registerPlaceholderScene<ChooseShippingMethodTVC>(kMainStoryboard, "ChooseShippingMethodTVC");
    // The push-messages list is the initial scene of a storyboard of its own; a storyboard that already has
    // scenes keeps its own initial one.
    if (!kit::UIStoryboard(kNotifications).exists()) {
        registerPlaceholderScene<NotificationsViewController>(kNotifications, kNotifications);
        kit::UIStoryboard::setInitialScene(kNotifications, kNotifications);
    }
    // So is the quantity chooser.
    if (!kit::UIStoryboard(kChooseCount).exists()) {
        registerPlaceholderScene<ChooseCountViewController>(kChooseCount, kChooseCount);
        kit::UIStoryboard::setInitialScene(kChooseCount, kChooseCount);
    }
}

}  // namespace app
