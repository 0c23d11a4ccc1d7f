#pragma once

#include <memory>

#include "ui/PaddingLabel.h"
#include "uikit/UIView.h"

namespace app {

// One leader-board row: the participant's name and score. Nib "LotteryHomeLeaderBoardEachCell".
class LotteryHomeLeaderBoardEachCell : public kit::UIView {
  public:
    using kit::UIView::UIView;

    std::weak_ptr<PaddingLabel> lbl_name;
    std::weak_ptr<PaddingLabel> lbl_score;

    static void registerNib();
};

}  // namespace app
