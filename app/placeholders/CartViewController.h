#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the cart screen lands.
class CartViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
