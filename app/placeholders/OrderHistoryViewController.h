#pragma once

#include "ui/MyUITableViewController.h"

namespace app {

// FIXME: shows only its class name until the order history lands.
class OrderHistoryViewController : public MyUITableViewController {
  public:
    using MyUITableViewController::MyUITableViewController;
};

}  // namespace app
