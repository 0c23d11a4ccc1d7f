#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UILabel.h"
#include "uikit/UIStackView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"

namespace app {

// The class of the product page's seller row. The page fills the row through its own outlets, so these start
// and stay empty.
class sellerAddressCustomTableCell : public kit::UITableViewCell {
  public:
    sellerAddressCustomTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
        : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
    explicit sellerAddressCustomTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UITextView> txt_desc;
    std::weak_ptr<kit::UIStackView> stv_tels;
};

}  // namespace app
