#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIView.h"

namespace app {

// An older product list row; no table shows it.
class ProductListTableCell : public kit::UITableViewCell {
  public:
    ProductListTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
        : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
    explicit ProductListTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

    std::weak_ptr<kit::UIView> container;
};

}  // namespace app
