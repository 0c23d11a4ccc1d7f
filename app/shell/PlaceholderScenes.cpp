#include "placeholders/CommentsViewController.h"
#include "placeholders/IOSTestVC.h"
#include "placeholders/IntroduceToFreindViewController.h"
#include "placeholders/LoginViewController.h"
#include "placeholders/LotteriesViewController.h"
#include "placeholders/NewRegisterVC.h"
#include "placeholders/NotificationsViewController.h"
#include "placeholders/OrderHistoryViewController.h"
#include "placeholders/PageviewController.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/PostRSSViewController.h"
#include "placeholders/ProductMoreInfoViewController.h"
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

}  // namespace

void registerPlaceholderScenes() {
    registerPlaceholderScene<SingleRSSPostViewController>(kMainStoryboard, "SingleRSSPostViewController");
    registerPlaceholderScene<LoginViewController>(kMainStoryboard, "LoginViewController");
    registerPlaceholderScene<OrderHistoryViewController>(kMainStoryboard, "OrderHistoryViewController");
    registerPlaceholderScene<IntroduceToFreindViewController>(kMainStoryboard,
                                                              "IntroduceToFreindViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<LotteriesViewController>(kMainStoryboard, "LotteriesViewController");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
    registerPlaceholderScene<NewRegisterVC>(kMainStoryboard, "NewRegisterVC");
    registerPlaceholderScene<IOSTestVC>(kMainStoryboard, "IOSTestVC");
    registerPlaceholderScene<ProductMoreInfoViewController>(kMainStoryboard, "ProductMoreInfoViewController");
    registerPlaceholderScene<CommentsViewController>(kMainStoryboard, "CommentsViewController");
    // The push-messages list is the initial scene of a storyboard of its own; a storyboard that already has
    // scenes keeps its own initial one.
    if (!kit::UIStoryboard(kNotifications).exists()) {
        registerPlaceholderScene<NotificationsViewController>(kNotifications, kNotifications);
        kit::UIStoryboard::setInitialScene(kNotifications, kNotifications);
    }
}

}  // namespace app
