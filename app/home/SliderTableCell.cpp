/*
 * Fills the slide show inside a slider cell once per row key, and builds the prototype that holds
 * it.
 */
#include "home/SliderTableCell.h"

#include "uikit/Object.h"

namespace app {

SliderTableCell::SliderTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
SliderTableCell::SliderTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

void SliderTableCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
}

void SliderTableCell::showSlides(const std::vector<std::shared_ptr<BannerModel>>& slides,
                                 const std::string& rowKey,
                                 const std::shared_ptr<kit::UINavigationController>& navigation) {
    auto shown = container.lock();
    if (!shown) return;
    // Binding the same row again leaves its slide show as it is; a cell reused for another row has
    // another key and is filled.
    if (shown->Slides && slidesKey_ == rowKey) return;
    slidesKey_ = rowKey;
    shown->Slides = slides;
    shown->navigationController = navigation;
    // Takes no arguments, so the slides and navigation controller are set first.
    shown->bindImages();
}

std::shared_ptr<kit::UITableViewCell> SliderTableCell::makePrototype() {
    auto cell = kit::make<SliderTableCell>(kit::Coder{});
    cell->setFrame({0, 0, 375, 200});
    cell->contentView()->setFrame({0, 0, 375, 200});
    auto slides = kit::make<MainSlideShowView>(kit::CGRect{0, 0, 375, 200});
    slides->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                                kit::UIViewAutoresizing::flexibleHeight);
    cell->contentView()->addSubview(slides);
    // The cell's own pointer is weak; the content view, as superview, keeps the slide show alive.
    cell->container = slides;
    return cell;
}

}  // namespace app
