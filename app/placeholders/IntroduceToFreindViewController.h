#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the refer-a-friend page lands.
class IntroduceToFreindViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
