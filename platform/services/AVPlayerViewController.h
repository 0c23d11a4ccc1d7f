#pragma once

#include <memory>

#include "services/AVPlayer.h"
#include "uikit/UIViewController.h"

namespace kit {

// The system's full-screen player screen holding one player. Headless its view is one line naming the
// address the player holds, and its own close control ("✕"), which stops the player and dismisses the
// screen.
class AVPlayerViewController : public UIViewController {
  public:
    std::shared_ptr<AVPlayer> player;

    void loadView() override;
    void close();

  protected:
    void postInit() override;
};

}  // namespace kit
