#pragma once

#include <string>

#include "uikit/UIViewController.h"

// What the app adds to every screen.
namespace app::UIViewControllerExt {

// Replaces the screen's whole content by the empty-state picture and message on white. optionalY is
// accepted and not used.
void AddEmptyBackground(kit::UIViewController& screen, const std::string& message, int optionalY);
// Posts "toggleMenu"; nothing listens to it.
void menubuttonfunction(kit::UIViewController& screen);
// A translucent navigation bar tinted with the palette's transparent white; nothing without a navigation
// controller. The two names do the same.
void transparentNavigationbar(kit::UIViewController& screen);
void SetNavigationbarColors(kit::UIViewController& screen);

}  // namespace app::UIViewControllerExt
