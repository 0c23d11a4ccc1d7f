#pragma once

#include "uikit/UIViewController.h"

// What the app adds to every screen for waiting on the shop: the activity box over its root view.
namespace app::UIViewControllerExt {

// The activity box with its defaults on the screen's root view; the three values are accepted and unused.
void loadingShow(kit::UIViewController& screen, kit::CGFloat y = 0, kit::CGFloat optionalX = 0,
                 kit::CGFloat alpha = 1);
void loadingDismis(kit::UIViewController& screen);

}  // namespace app::UIViewControllerExt
