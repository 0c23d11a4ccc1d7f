#pragma once

#include <memory>

#include "core/LotteryModel.h"
#include "services/forms/Forms.h"

namespace app {

// One lottery's leaders while it runs and has a board, else its winners, else a short text. Made in code:
// the opener sets `lottery` (its id is enough) and pushes it; the board reloads the lottery by itself.
class LotteryLeaderBoard : public kit::FormViewController {
  public:
    // Which list the board shows.
    enum class Shown { leaders, winners, nothing };

    LotteryLeaderBoard();
    explicit LotteryLeaderBoard(kit::UITableViewStyle style);
    explicit LotteryLeaderBoard(std::string nibName);
    explicit LotteryLeaderBoard(const kit::Coder& coder);

    std::shared_ptr<LotteryModel> lottery;

    static Shown shownFor(const LotteryModel& lottery);

    virtual void BindLottery();
    virtual void GetCreateOption();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};

}  // namespace app
