#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One entry row of the side menu: an icon and a title. Its outlets stay empty until the scene connects them.
class RightViewCell : public kit::UITableViewCell {
  public:
    RightViewCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit RightViewCell(const kit::Coder& coder);

    std::shared_ptr<kit::UILabel> lbl_title;
    std::shared_ptr<kit::UIImageView> img_icon;
    // The icon's width; 0 collapses the icon for entries without one.
    std::shared_ptr<kit::NSLayoutConstraint> con_width_img_icon;

    // Dims only the title; the row keeps no highlight colour of its own.
    void setHighlighted(bool highlighted, bool animated = false) override;

    // The prototype "cell" as the menu's scene lays it out, with its outlets connected.
    static std::shared_ptr<RightViewCell> fromScene();
};

}  // namespace app
