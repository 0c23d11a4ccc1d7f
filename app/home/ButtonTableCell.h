/*
 * Declares a table cell that holds a single button and a factory that builds it with the outlet
 * connected.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/UIButton.h"
#include "uikit/UITableViewCell.h"

namespace app {

// A button row of the home layout.
class ButtonTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kIdentifier = "ButtonTableCell";

    ButtonTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit ButtonTableCell(const kit::Coder& coder);

    // Weak because the content view owns the button; lock it and check for null before use.
    std::weak_ptr<kit::UIButton> btn;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

}  // namespace app
