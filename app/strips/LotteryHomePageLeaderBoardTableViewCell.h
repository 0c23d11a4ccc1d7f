#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/LotteryModel.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStackView.h"
#include "uikit/UITableViewCell.h"

namespace app {

// A lottery's leader board as one table row: the lottery's name over one row per participant. A tap on the
// rows or the title opens the full board. Nib "LotteryHomePageLeaderBoardTableViewCell".
class LotteryHomePageLeaderBoardTableViewCell : public kit::UITableViewCell {
  public:
    LotteryHomePageLeaderBoardTableViewCell(kit::UITableViewCellStyle style,
                                            std::optional<std::string> reuseIdentifier);
    explicit LotteryHomePageLeaderBoardTableViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIButton> btn_title;
    std::weak_ptr<kit::UIStackView> stv_stackView;
    std::weak_ptr<kit::UIView> v_stvBackgroundView;
    int groupId = 0;
    std::string HeaderTitle;
    std::shared_ptr<LotteryModel> lottery;
    // Weak: the navigation controller's view tree holds this cell.
    std::weak_ptr<kit::UINavigationController> navigationController;

    // Builds the rows once per lottery (again when another lottery is bound), then the header and styling.
    void BindInfo();
    void GoToLottery();

    void awakeFromNib() override;

    static void registerNib();

  protected:
    void postInit() override;

  private:
    void buildRows(kit::UIStackView& stack);

    // The lottery the rows in the stack were built for.
    std::optional<std::string> rowsLotteryId_;
};

}  // namespace app
