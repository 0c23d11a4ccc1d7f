#pragma once

#include <memory>

#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

// The replaceable aspect rule that the banner and grid cells put on their main image view.
namespace app::AspectConstraint {

// Removes `installed` from the view, then adds `next`; either may be none.
void swap(kit::UIImageView* view, const std::shared_ptr<kit::NSLayoutConstraint>& installed,
          const std::shared_ptr<kit::NSLayoutConstraint>& next);

// view.width = (w/h) x view.height + 0 at priority 999; none for an image without width or height.
std::shared_ptr<kit::NSLayoutConstraint> forImage(const std::shared_ptr<kit::UIImageView>& view,
                                                  const kit::UIImage& image);

}  // namespace app::AspectConstraint
