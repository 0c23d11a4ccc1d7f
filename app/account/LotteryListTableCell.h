#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UITableViewCell.h"

namespace kit {
class UIImageView;
class UILabel;
}  // namespace kit

namespace app {

// A row of the lotteries list: name, dates and state. The list screen fills it.
class LotteryListTableCell : public kit::UITableViewCell {
  public:
    LotteryListTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit LotteryListTableCell(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_active;
    std::weak_ptr<kit::UILabel> lbl_startdate;
    std::weak_ptr<kit::UILabel> lbl_endDate;
    std::weak_ptr<kit::UIImageView> img_activemage;

  protected:
    void postInit() override;
};

}  // namespace app
