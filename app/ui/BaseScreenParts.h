#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "uikit/UIButton.h"
#include "uikit/UIViewController.h"

// What the two base screens share: the bar buttons, the drawer toggle, the search popup, the way to the
// cart, the bar look and the offline bar. Each takes the screen it works for.
namespace app::BaseScreenParts {

enum class BarSide { left, right };

// A button showing the bundle image tinted with the shop's second colour and sending `action` to the
// screen, made the custom view of the screen's bar item on that side. A screen without that item gets none.
std::shared_ptr<kit::UIButton> putBarButton(kit::UIViewController& screen, std::string_view imageName,
                                            const std::string& action, BarSide side);
// The menu button of the right item grows from nothing half a second after the screen loads.
void growMenuButton(kit::UIViewController& screen);
// The menu button bounces and the side drawer opens or closes on the side of the customer's language.
void toggleMenu(kit::UIViewController& screen);

// The screen's bar turns opaque and takes the shop's second colour as its tint.
void applyBarLook(kit::UIViewController& screen);
// The search popup of the screen's storyboard over the lower half, dimming the screen once it is up.
void presentSearchPopup(kit::UIViewController& screen);
// The cart screen of the screen's storyboard pushed onto its stack.
void pushCart(kit::UIViewController& screen);
// The height of the navigation bar of the main tab bar's first tab; 0 when the root is not built that way.
kit::CGFloat navigationBarHeight();

// A red bar with the title over the top of the screen while the network is unreachable; a tap that finds
// the network again takes the bar away, the activity box too, and loads the screen again.
void addOfflineBarIfOffline(kit::UIViewController& screen, std::string_view title);

}  // namespace app::BaseScreenParts
