#pragma once

#include <memory>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One category row: a framed banner with the category's name. The category list configures it.
class CategoriesTableViewCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "CategoriesTableViewCell";

    CategoriesTableViewCell();

    std::weak_ptr<kit::UIView> vw_container;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIImageView> img_banner;

    // A cell as the scene's prototype lays it out, with its outlets connected.
    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

}  // namespace app
