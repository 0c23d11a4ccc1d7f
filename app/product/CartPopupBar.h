#pragma once

#include <memory>
#include <string>

#include "uikit/UINavigationBar.h"
#include "uikit/UIViewController.h"

// The bar the cart popups put over their own top edge: they are presented outside any navigation stack.
namespace app::CartPopupBar {

// A 44-point bar across the top of the popup's view, white-tinted, with one item titled `title` (passed
// through the localisation table) whose left button shows "ic_close" in white and sends "CloseMe" to the
// popup. A new bar is added at every call.
std::shared_ptr<kit::UINavigationBar> addCloseBar(kit::UIViewController& popup, const std::string& title);

}  // namespace app::CartPopupBar
