#pragma once

#include <memory>

#include "services/AVPlayer.h"
#include "uikit/UIViewController.h"

namespace kit {

// The system's full-screen player screen holding one player. Its own controls close it; headless its view
// is one line naming the address the player holds.
class AVPlayerViewController : public UIViewController {
  public:
    std::shared_ptr<AVPlayer> player;

    void loadView() override;
};

}  // namespace kit
