#pragma once

#include <memory>
#include <optional>

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

// Temporary covers a view can put over itself while a popup is open or while it waits for the shop. They
// are plain subviews known only by their tag, so any code holding the view can take them away again.
namespace app::UIViewExt {

// The dim layer behind a half-screen popup.
inline constexpr int kOverlayTag = -3000;
// The container of the spinning activity box (not the spinner inside it).
inline constexpr int kActivityIndicatoryTag = 2000;

// Fades in a cover of the view's bounds above its subviews, in the colour (the palette's black at alpha
// "77" when none is given) unless it is transparent. Nothing is added while a cover already sits anywhere
// in the view's subtree. The bounds are used whether or not useFullScreen is asked for.
void addOverlay(const std::shared_ptr<kit::UIView>& view, bool useFullScreen = false,
                bool transparentBackground = false,
                std::optional<kit::UIColor> backgroundColor = std::nullopt);
// Fades the cover out and removes it once the fade has finished; an unfinished fade leaves it at alpha 0.
void deleteOverlay(const std::shared_ptr<kit::UIView>& view);

// Puts a 40-point gray spinner in a container of the view's bounds, centred, or 16 points below the top
// with attachToTop, in front of everything (the platform's white when no colour is given). Nothing is
// added while a box already sits anywhere in the view's subtree.
void showActivityIndicatory(const std::shared_ptr<kit::UIView>& view, bool useFullScreen = false,
                            bool transparentBackground = false,
                            std::optional<kit::UIColor> backgroundColor = std::nullopt,
                            bool roundCorner = true, bool attachToTop = false);
// Fades out the first box of the subtree; once that fade has finished, every box directly inside the view
// goes, a nested one stays.
void deleteActivityIndicatory(const std::shared_ptr<kit::UIView>& view);
// True from the moment a box is added until it is removed, through its fade-out.
bool hasActivityIndicatory(const std::shared_ptr<kit::UIView>& view);

// The app-wide loading cover over the screen area, shown on the view.
void loadingShow(const std::shared_ptr<kit::UIView>& view, kit::CGFloat y = 0, kit::CGFloat optionalX = 0,
                 kit::CGFloat alpha = 1);
void loadingDismis();

}  // namespace app::UIViewExt
