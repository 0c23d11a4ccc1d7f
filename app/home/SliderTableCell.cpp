#include "home/SliderTableCell.h"

#include "uikit/Object.h"

namespace app {

SliderTableCell::SliderTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
SliderTableCell::SliderTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

void SliderTableCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
}

std::shared_ptr<kit::UITableViewCell> SliderTableCell::makePrototype() {
    auto cell = kit::make<SliderTableCell>(kit::Coder{});
    cell->setFrame({0, 0, 375, 200});
    cell->contentView()->setFrame({0, 0, 375, 200});
    auto slides = kit::make<MainSlideShowView>(kit::CGRect{0, 0, 375, 200});
    slides->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                                kit::UIViewAutoresizing::flexibleHeight);
    cell->contentView()->addSubview(slides);
    cell->container = slides;
    return cell;
}

}  // namespace app
