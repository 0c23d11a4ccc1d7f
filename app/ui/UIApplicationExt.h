#pragma once

#include <memory>
#include <string>

#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

// What the app adds to the application: the top-most screen and the layout direction of its language.
namespace app::UIApplicationExt {

// Follows navigation stacks to their visible screen, tab bars to their selected tab and presenters to
// what they present; none for none.
std::shared_ptr<kit::UIViewController> topViewControllerWithController(
    const std::shared_ptr<kit::UIViewController>& controller);

// Force right-to-left (4) for an English-speaking customer, else unspecified (0).
kit::UISemanticContentAttribute MySemantic();

// Hands an address from the shop to the outside only when it is http or https with a host; any other
// (but an empty one) is recorded as refused.
void openWebAddress(const std::string& address);

}  // namespace app::UIApplicationExt
