#include "placeholders/IOSTestVC.h"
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

}  // namespace

void registerPlaceholderScenes() {
    registerPlaceholderScene<SingleRSSPostViewController>(kMainStoryboard, "SingleRSSPostViewController");
    registerPlaceholderScene<OrderHistoryViewController>(kMainStoryboard, "OrderHistoryViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<IOSTestVC>(kMainStoryboard, "IOSTestVC");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
    // The push-messages list is the initial scene of a storyboard of its own; a storyboard that already has
    // scenes keeps its own initial one.
    if (!kit::UIStoryboard(kNotifications).exists()) {
        registerPlaceholderScene<NotificationsViewController>(kNotifications, kNotifications);
        kit::UIStoryboard::setInitialScene(kNotifications, kNotifications);
    }
}

}  // namespace app
