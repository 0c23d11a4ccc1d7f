#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// The side menu's header row: the customer's name and wallet credit over an avatar picture. Its outlets stay
// empty until the scene connects them.
class MenuTableViewUserInfo : public kit::UITableViewCell {
  public:
    MenuTableViewUserInfo(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit MenuTableViewUserInfo(const kit::Coder& coder);

    std::shared_ptr<kit::UILabel> lbl_name;
    std::shared_ptr<kit::UILabel> lbl_value;
    // The scene's picture; the menu never changes it.
    std::shared_ptr<kit::UIImageView> img_avatar;

    // The prototype "MenuTableViewUserInfo" as the menu's scene lays it out, with its outlets connected.
    static std::shared_ptr<MenuTableViewUserInfo> fromScene();
};

}  // namespace app
