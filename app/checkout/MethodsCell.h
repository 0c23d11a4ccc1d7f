#pragma once

#include <memory>
#include <string>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One shipping or payment method of the method list; the list fills it.
class MethodsCell : public kit::UITableViewCell {
  public:
    MethodsCell(kit::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UILabel> lbl_desc;
    std::weak_ptr<kit::UIImageView> img_icon;

    // The cell as the list's prototypes lay it out, with its outlets connected.
    static std::shared_ptr<MethodsCell> makePrototype(const std::string& reuseIdentifier);
};

}  // namespace app
