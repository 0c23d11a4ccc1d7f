#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/JSON.h"
#include "services/SideDrawerController.h"
#include "shell/RightMenuViewController.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIDevice.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace app {

// The application delegate: launches the app, holds the app-wide roots and builds them.
class AppDelegate : public kit::UIApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
  public:
    // The side-drawer container at the window's root; empty until the shell has built the root.
    std::shared_ptr<kit::SideDrawerController> centerContainer;
    // The "Main" storyboard, loaded at launch.
    std::shared_ptr<kit::UIStoryboard> mainStoryboard;
    // The side-menu screen; empty until the shell has set up the side drawer with its menu.
    std::shared_ptr<RightMenuViewController> menuViewContorller;
    // The additional data of an opened push message the tab bar has not routed yet.
    std::optional<kit::JSON> NotificationData;
    // The orientations every window allows; only the in-app browser opens it beyond portrait.
    std::uint32_t orientationLock = kit::UIInterfaceOrientationMask::portrait;

    bool didFinishLaunchingWithOptions(kit::UIApplication& application,
                                       const kit::LaunchOptions* options) override;
    std::uint32_t supportedInterfaceOrientations(kit::UIApplication& application,
                                                 const std::shared_ptr<kit::UIWindow>& window) override;
    void applicationDidBecomeActive(kit::UIApplication& application) override;

    // The root builders and the font switch they use.
    virtual void ChangeFonts();
    virtual void SetupMenu();
    virtual void SetupMenuForceLogin();
    // The window takes the navigation bar's colour as its tint.
    void loginSuccessful();

    // The push service's handlers. An opened message's data waits in NotificationData (a newer one
    // replaces it) and is routed at once only while the tab bar is the drawer's centre. A user id goes into
    // the settings' and the current customer's DeviceId, in memory only.
    void handleOpenedMessage(const std::optional<kit::JSON>& additionalData);
    void handleIdentifiers(const std::optional<std::string>& userId,
                           const std::optional<std::string>& pushToken);

    // The shared application's delegate as an AppDelegate; else the one set here (tests). Emptied by
    // kit::testing::resetPlatform().
    static std::shared_ptr<AppDelegate> shared();
    static void setShared(std::shared_ptr<AppDelegate> delegate);

  private:
    void prepareStart();
    void setLaunchAppearance();
    void startServices(const kit::LaunchOptions* options);
    const std::shared_ptr<kit::UIStoryboard>& storyboard();
    // Makes the container the window's root and shows the window.
    void showRoot();
};

// Points the hooks the base screens and the models reach the shell through (the drawer root, its menu, the
// orientation lock) at the application delegate's; without a delegate or a root they find nothing.
void installRootHooks();

}  // namespace app
