/*
 * Forwards one call to the static scene registration of three view controllers, in a fixed order.
 */
#include "account/OrdersScenes.h"

#include "account/IOSTestVC.h"
#include "account/NotificationsViewController.h"
#include "account/OrderHistoryViewController.h"

namespace app {

void registerOrdersScenes() {
    OrderHistoryViewController::registerScene();
    NotificationsViewController::registerScene();
    IOSTestVC::registerScene();
}

}  // namespace app
