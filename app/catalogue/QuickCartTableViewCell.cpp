/*
 * Builds the quick-cart row in code and runs its delete button. makePrototype lays out the labels
 * and button, and a tap reaches Delete through the action registered in postInit under the same
 * name. Delete asks the shared cart to drop the line, then takes the spinner away and reports the
 * tag through cb.
 */
#include "catalogue/QuickCartTableViewCell.h"

#include "cart/ShoppingCart.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr const char* kDelete = "Delete";
constexpr kit::CGFloat kHeight = 60;

}  // namespace

QuickCartTableViewCell::QuickCartTableViewCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

void QuickCartTableViewCell::postInit() {
    kit::UITableViewCell::postInit();
    registerAction(kDelete, [this](const kit::Object::Sender&) { Delete(); });
}

std::shared_ptr<kit::UITableViewCell> QuickCartTableViewCell::makePrototype() {
    auto cell = kit::make<QuickCartTableViewCell>();
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    cell->setFrame({0, 0, width, kHeight});
    auto title = kit::make<kit::UILabel>(kit::CGRect{50, 4, width - 58, 24});
    // On a 320-wide screen the title spans 262, and count and price take 131 each, with price
    // starting at 181.
    auto count = kit::make<kit::UILabel>(kit::CGRect{50, 30, (width - 58) / 2, 24});
    auto price = kit::make<kit::UILabel>(kit::CGRect{50 + (width - 58) / 2, 30, (width - 58) / 2, 24});
    auto remove = kit::make<kit::UIButton>(kit::CGRect{8, 12, 36, 36});
    remove->setImage(kit::UIImage::named("ic_delete"), kit::UIControlState::normal);
    remove->addTarget(cell, kDelete, kit::UIControlEvents::touchUpInside);
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::UIView>>{title, count, price, remove})
        cell->contentView()->addSubview(view);
    // The content view keeps these views alive; the cell's own pointers are weak, so each use has
    // to lock them.
    cell->lbl_title = title;
    cell->lbl_count = count;
    cell->lbl_price = price;
    cell->btn_delete = remove;
    return cell;
}

// The cell asks for the removal of its own line; the reply may come after the cell was reused, so the
// completion holds it weakly.
void QuickCartTableViewCell::Delete() {
    auto button = btn_delete.lock();
    if (button) UIViewExt::showActivityIndicatory(button);
    std::weak_ptr<QuickCartTableViewCell> weak = sharedAs<QuickCartTableViewCell>();
    // Read before the request, since a reused cell may carry another tag by the time the reply
    // arrives.
    const int line = tag();
    ShoppingCart::shared().removeItem(product_id, variation_id, [weak, line] {
        auto self = weak.lock();
        if (!self) return;
        if (auto shown = self->btn_delete.lock()) UIViewExt::deleteActivityIndicatory(shown);
        if (self->cb) self->cb(line);
    });
}

}  // namespace app
