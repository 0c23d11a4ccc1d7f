/*
 * Lays out a grid row's three image views and keeps the aspect constraint of the first. A loaded
 * image replaces that constraint through setCustomImage, and reuse clears it, so one row's
 * proportions do not carry over to the next.
 */
#include "home/GridTableCell.h"

#include "home/AspectConstraint.h"
#include "uikit/Object.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 180;

}  // namespace

GridTableCell::GridTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
GridTableCell::GridTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

void GridTableCell::setAspectConstraint(std::shared_ptr<kit::NSLayoutConstraint> constraint) {
    auto view = img_first.lock();
    // Swapping needs the old constraint, so it runs before the member is overwritten.
    AspectConstraint::swap(view.get(), aspectConstraint_, constraint);
    aspectConstraint_ = std::move(constraint);
}

void GridTableCell::setCustomImage(const std::shared_ptr<kit::UIImage>& image) {
    auto view = img_first.lock();
    if (!view || !image) return;
    // If no constraint can be made for the image, the present one stays and the image is still
    // shown.
    if (auto constraint = AspectConstraint::forImage(view, *image)) setAspectConstraint(constraint);
    view->setImage(image);
}

void GridTableCell::prepareForReuse() {
    kit::UITableViewCell::prepareForReuse();
    setAspectConstraint(nullptr);
}

std::shared_ptr<kit::UITableViewCell> GridTableCell::makePrototype() {
    auto cell = kit::make<GridTableCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, kHeight});
    cell->contentView()->setFrame({0, 0, kWidth, kHeight});
    // With a width of 375 a third is (375 - 16) / 3, about 119.7. The images start near 8, 127.7
    // and 247.3, each about 115.7 wide.
    const kit::CGFloat third = (kWidth - 16) / 3;
    std::weak_ptr<kit::UIImageView>* outlets[] = {&cell->img_first, &cell->img_second, &cell->img_third};
    for (int i = 0; i < 3; ++i) {
        auto image = kit::make<kit::UIImageView>(kit::Coder{});
        image->setFrame({8 + third * i, 4, third - 4, kHeight - 8});
        // The content view owns the image; the outlet is weak and would expire without this.
        cell->contentView()->addSubview(image);
        *outlets[i] = image;
    }
    return cell;
}

}  // namespace app
