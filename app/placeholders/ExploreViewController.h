#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the home page lands.
class ExploreViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
