#pragma once

#include <cstdint>
#include <memory>

#include "services/SideDrawerController.h"
#include "shell/RightMenuViewController.h"
#include "uikit/UIDevice.h"

namespace app {

// The application delegate. Models reach the side menu through it.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;

    // The side-menu screen; empty until the shell has set up the side drawer with its menu.
    std::shared_ptr<RightMenuViewController> menuViewContorller;
    // The side-drawer container at the window's root; empty until the shell has built the root.
    std::shared_ptr<kit::SideDrawerController> centerContainer;
    // The orientations every window allows; only the in-app browser opens it beyond portrait.
    std::uint32_t orientationLock = kit::UIInterfaceOrientationMask::portrait;

    // The shared application's delegate; empty before launch. Emptied by kit::testing::resetPlatform().
    static std::shared_ptr<AppDelegate> shared();
    static void setShared(std::shared_ptr<AppDelegate> delegate);
};

}  // namespace app
