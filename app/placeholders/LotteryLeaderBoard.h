#pragma once

#include <memory>

#include "core/LotteryModel.h"
#include "placeholders/PlaceholderScreen.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the lottery board lands. Made in code, with no storyboard.
class LotteryLeaderBoard : public MyUIViewController {
  public:
    LotteryLeaderBoard() { kit::setSceneViews(*this, placeholderSceneViews()); }

    // Set by the opener before the push.
    std::shared_ptr<LotteryModel> lottery;
};

}  // namespace app
