/*
 * Forwards to the tagged activity box on the screen's root view, so showing and dismissing must
 * meet the same root.
 */
#include "ui/UIViewControllerLoading.h"

#include "ui/UIViewOverlays.h"

namespace app::UIViewControllerExt {

void loadingShow(kit::UIViewController& screen, kit::CGFloat y, kit::CGFloat optionalX, kit::CGFloat alpha) {
    UIViewExt::showActivityIndicatory(screen.view());
}

void loadingDismis(kit::UIViewController& screen) {
    UIViewExt::deleteActivityIndicatory(screen.view());
}

}  // namespace app::UIViewControllerExt
