/*
 * Builds the width-to-height rule for an image view and exchanges one such rule for another. The
 * caller keeps the installed constraint and hands it back to swap.
 */
#include "home/AspectConstraint.h"

namespace app::AspectConstraint {

void swap(kit::UIImageView* view, const std::shared_ptr<kit::NSLayoutConstraint>& installed,
          const std::shared_ptr<kit::NSLayoutConstraint>& next) {
    if (!view) return;
    if (installed) view->removeConstraint(installed);
    if (next) view->addConstraint(next);
}

std::shared_ptr<kit::NSLayoutConstraint> forImage(const std::shared_ptr<kit::UIImageView>& view,
                                                  const kit::UIImage& image) {
    const auto size = image.size();
    // Also keeps the division below from a zero height; a 600 x 300 image gives the ratio 2.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    auto constraint = kit::NSLayoutConstraint::constraint(
        view, kit::NSLayoutAttribute::width, kit::NSLayoutRelation::equal, view,
        kit::NSLayoutAttribute::height, size.width / size.height, 0);
    // One below the required priority of 1000, so required constraints win without a conflict.
    constraint->setPriority(999);
    return constraint;
}

}  // namespace app::AspectConstraint
