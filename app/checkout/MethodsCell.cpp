/*
 * Builds a method row of 375 by 50 in code, with its icon, title, price and description placed in
 * the content view and connected to the cell's outlets.
 */
#include "checkout/MethodsCell.h"

#include "strips/StripOutlets.h"

namespace app {

MethodsCell::MethodsCell(kit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : kit::UITableViewCell(style, reuseIdentifier) {}

std::shared_ptr<MethodsCell> MethodsCell::makePrototype(const std::string& reuseIdentifier) {
    using StripOutlets::named;
    auto cell = kit::make<MethodsCell>(kit::UITableViewCellStyle::default_, reuseIdentifier);
    cell->setFrame({0, 0, 375, 50});
    auto content = cell->contentView();
    auto icon = named<kit::UIImageView>("img_icon", {327, 10, 30, 30});
    auto title = named<kit::UILabel>("lbl_title", {120, 4, 200, 22});
    auto price = named<kit::UILabel>("lbl_price", {16, 10, 100, 30});
    auto desc = named<kit::UILabel>("lbl_desc", {16, 26, 304, 20});
    // The casts give the four views one common type, which the braced list needs. The content view
    // takes them before the local pointers end, as the cell's outlets are weak and would not keep
    // them alive.
    for (const auto& view :
         {std::static_pointer_cast<kit::UIView>(icon), std::static_pointer_cast<kit::UIView>(title),
          std::static_pointer_cast<kit::UIView>(price), std::static_pointer_cast<kit::UIView>(desc)})
        content->addSubview(view);
    cell->img_icon = icon;
    cell->lbl_title = title;
    cell->lbl_price = price;
    cell->lbl_desc = desc;
    return cell;
}

}  // namespace app
