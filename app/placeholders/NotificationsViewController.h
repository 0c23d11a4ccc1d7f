#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the push-messages list lands.
class NotificationsViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
