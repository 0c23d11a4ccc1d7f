#pragma once

#include <memory>

#include "shell/RightMenuViewController.h"

namespace app {

// The application delegate. Models reach the side menu through it.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;

    // The side-menu screen; empty until the shell has set up the side drawer with its menu.
    std::shared_ptr<RightMenuViewController> menuViewContorller;

    // The shared application's delegate; empty before launch. Emptied by kit::testing::resetPlatform().
    static std::shared_ptr<AppDelegate> shared();
    static void setShared(std::shared_ptr<AppDelegate> delegate);
};

}  // namespace app
