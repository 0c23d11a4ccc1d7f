#pragma once

#include <memory>
#include <string>

#include "uikit/Object.h"
#include "uikit/UITabBarController.h"

// A full-width "Submit And Continue" bar along the bottom of a tab bar controller's view, found again by
// its tag; the controller keeps no reference to it. Its size is taken once, when it is added.
namespace app::UITabBarControllerExt {

inline constexpr int kContinueBarTag = 1000;
inline constexpr int kContinueButtonTag = 1001;

// Adds the bar on top of the view; a tap sends the target's action named `targetName` followed by ":",
// with the button as sender. Adding twice stacks two bars.
void continueButtonAddToBottom(kit::UITabBarController& controller,
                               const std::shared_ptr<kit::Object>& target, const std::string& targetName);
// These act on the first bar the tag search meets, and do nothing without one.
void continueButtonRemove(kit::UITabBarController& controller);
void continueButtonHide(kit::UITabBarController& controller);
void continueButtonShow(kit::UITabBarController& controller);

}  // namespace app::UITabBarControllerExt
