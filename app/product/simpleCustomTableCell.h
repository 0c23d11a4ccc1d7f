#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"

namespace app {

// The class of the product page's text-tab rows. The page fills those rows through its own outlets, so
// these start and stay empty.
class simpleCustomTableCell : public kit::UITableViewCell {
  public:
    simpleCustomTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
        : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
    explicit simpleCustomTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UITextView> txt_desc;
};

}  // namespace app
