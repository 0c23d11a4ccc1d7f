#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the login and profile screen lands.
class LoginViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // True when the screen is the forced-login root, so that a login rebuilds the normal root.
    bool ComeFromLForceLoging = false;
};

}  // namespace app
