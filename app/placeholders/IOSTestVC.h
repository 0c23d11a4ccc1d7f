#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the store-review order-placed screen lands.
class IOSTestVC : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
