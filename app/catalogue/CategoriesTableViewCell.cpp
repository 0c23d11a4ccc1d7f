/*
 * Lays out a category row in code, giving the table a prototype with its outlets already filled.
 * The outlets are weak, and the cell's view tree keeps the views alive.
 */
#include "catalogue/CategoriesTableViewCell.h"

#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr kit::CGFloat kRowHeight = 60;
constexpr kit::CGFloat kInset = 8;

}  // namespace

CategoriesTableViewCell::CategoriesTableViewCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

std::shared_ptr<kit::UITableViewCell> CategoriesTableViewCell::makePrototype() {
    auto cell = kit::make<CategoriesTableViewCell>();
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    cell->setFrame({0, 0, width, kRowHeight});
    // On a 375 point screen this is 359 by 52 at (8, 4). The title fills it too and is added after
    // the banner, so it lies on top.
    auto container = kit::make<kit::UIView>(kit::CGRect{kInset, 4, width - 2 * kInset, kRowHeight - 8});
    auto banner = kit::make<kit::UIImageView>(container->bounds());
    auto title = kit::make<kit::UILabel>(container->bounds());
    title->setTextAlignment(kit::NSTextAlignment::center);
    container->addSubview(banner);
    container->addSubview(title);
    cell->contentView()->addSubview(container);
    cell->vw_container = container;
    cell->img_banner = banner;
    cell->lbl_title = title;
    return cell;
}

}  // namespace app
