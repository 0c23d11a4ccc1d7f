#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the category list lands.
class CategoriesTableViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
