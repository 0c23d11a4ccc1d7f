#pragma once

#include "ui/MyUITableViewController.h"

namespace app {

// FIXME: shows only its class name until the shipping step lands.
class ChooseShippingMethodTVC : public MyUITableViewController {
  public:
    using MyUITableViewController::MyUITableViewController;
};

}  // namespace app
