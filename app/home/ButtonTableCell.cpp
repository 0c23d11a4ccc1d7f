/*
 * Builds the home layout's button row in code: a cell with one button, reachable through the btn
 * outlet.
 */
#include "home/ButtonTableCell.h"

#include "uikit/Object.h"

namespace app {

ButtonTableCell::ButtonTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
ButtonTableCell::ButtonTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

std::shared_ptr<kit::UITableViewCell> ButtonTableCell::makePrototype() {
    auto cell = kit::make<ButtonTableCell>(kit::Coder{});
    cell->setFrame({0, 0, 375, 70});
    cell->contentView()->setFrame({0, 0, 375, 70});
    auto button = kit::make<kit::UIButton>(kit::Coder{});
    // Leaves margins of 16 at the sides and 10 above and below: 375 - 32 = 343 and 70 - 20 = 50.
    button->setFrame({16, 10, 343, 50});
    cell->contentView()->addSubview(button);
    cell->btn = button;
    return cell;
}

}  // namespace app
