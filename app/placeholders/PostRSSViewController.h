#pragma once

#include "ui/MyUITableViewController.h"

namespace app {

// FIXME: shows only its class name until the blog post list lands.
class PostRSSViewController : public MyUITableViewController {
  public:
    using MyUITableViewController::MyUITableViewController;
};

}  // namespace app
