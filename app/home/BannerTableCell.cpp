/*
 * Builds the banner row's views in code and shapes its image view after the picture it shows.
 * setCustomImage derives an aspect rule from the image and passes it to setAspectConstraint, which
 * swaps it for the one remembered in aspectConstraint_. Reuse clears that rule, so a recycled cell
 * does not start with the previous banner's proportions.
 */
#include "home/BannerTableCell.h"

#include "home/AspectConstraint.h"
#include "uikit/Object.h"
#include "uikit/UIView.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 180;

// Ties the same attribute of both views with multiplier 1 plus the constant. The constraint is
// added to the outer view, which must be an ancestor of the inner one and keeps the constraint
// alive for the cell's weak outlets.
std::shared_ptr<kit::NSLayoutConstraint> margin(const std::shared_ptr<kit::UIView>& inner,
                                                kit::NSLayoutAttribute attribute,
                                                const std::shared_ptr<kit::UIView>& outer,
                                                kit::CGFloat constant) {
    auto constraint = kit::NSLayoutConstraint::constraint(inner, attribute, kit::NSLayoutRelation::equal,
                                                          outer, attribute, 1, constant);
    outer->addConstraint(constraint);
    return constraint;
}

}  // namespace

BannerTableCell::BannerTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
BannerTableCell::BannerTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

void BannerTableCell::setAspectConstraint(std::shared_ptr<kit::NSLayoutConstraint> constraint) {
    auto view = img_banner.lock();
    // The swap needs the old constraint, so the field is overwritten afterwards. If the image view
    // is gone, just the field changes.
    AspectConstraint::swap(view.get(), aspectConstraint_, constraint);
    aspectConstraint_ = std::move(constraint);
}

void BannerTableCell::setCustomImage(const std::shared_ptr<kit::UIImage>& image) {
    auto view = img_banner.lock();
    // A null image leaves both the shown picture and its rule in place.
    if (!view || !image) return;
    if (auto constraint = AspectConstraint::forImage(view, *image)) setAspectConstraint(constraint);
    view->setImage(image);
}

void BannerTableCell::prepareForReuse() {
    kit::UITableViewCell::prepareForReuse();
    // Null removes the installed rule and adds none.
    setAspectConstraint(nullptr);
}

// Superviews own the views made here, and the cell's outlets are weak, so a view has to be in the
// tree before this function returns.
std::shared_ptr<kit::UITableViewCell> BannerTableCell::makePrototype() {
    auto cell = kit::make<BannerTableCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, kHeight});
    const auto& content = cell->contentView();
    content->setFrame({0, 0, kWidth, kHeight});
    auto container = kit::make<kit::UIView>(kit::Coder{});
    container->setFrame({8, 4, kWidth - 16, kHeight - 8});
    auto image = kit::make<kit::UIImageView>(kit::Coder{});
    image->setFrame({0, 0, kWidth - 16, kHeight - 8});
    // The image grows and shrinks with the container in both directions.
    image->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                               kit::UIViewAutoresizing::flexibleHeight);
    container->addSubview(image);
    auto overlay = kit::make<kit::UIView>(kit::Coder{});
    overlay->setFrame({0, 0, kWidth - 16, kHeight - 8});
    // The overlay covers the image because it is added after it, and starts hidden. Setting text
    // on lbl_disable alone shows nothing; its parent has to be unhidden too.
    overlay->setHidden(true);
    auto label = kit::make<kit::UILabel>(kit::Coder{});
    // Centres a 30 high label in the 172 high overlay: 172 / 2 - 15 gives y = 71.
    label->setFrame({0, (kHeight - 8) / 2 - 15, kWidth - 16, 30});
    label->setTextAlignment(kit::NSTextAlignment::center);
    overlay->addSubview(label);
    container->addSubview(overlay);
    content->addSubview(container);
    cell->top = margin(container, kit::NSLayoutAttribute::top, content, 4);
    cell->left = margin(container, kit::NSLayoutAttribute::left, content, 8);
    cell->right = margin(container, kit::NSLayoutAttribute::right, content, 8);
    cell->bottom = margin(container, kit::NSLayoutAttribute::bottom, content, 4);
    cell->img_banner = image;
    cell->lbl_disable = label;
    return cell;
}

}  // namespace app
