#pragma once

#include <cstdint>
#include <functional>

#include "uikit/UIButton.h"

// What the app adds to buttons: the image laid right of the title, the bold face, and one action closure
// per button in place of a target method.
namespace app::UIButtonExt {

// The action name under which a button runs its own closure.
inline constexpr const char* kTriggerAction = "triggerActionHandleBlock";

// Mirrors the button, its title label and its image view, so the image sits right of the title while
// neither shows mirrored; the transforms are set, not combined.
void RightImageButton(kit::UIButton& button);
// The title in "IRANSans-bold" at the size.
void Bold(kit::UIButton& button, kit::CGFloat size);

// Makes `action` the button's one closure, replacing an earlier one, and runs it on the events. The button
// keeps the closure, so it must not hold the button or its screen strongly.
void actionHandleWithControlEvents(kit::UIButton& button, std::uint32_t events, std::function<void()> action);
// Runs the button's closure; nothing without one.
void triggerActionHandleBlock(kit::UIButton& button);

}  // namespace app::UIButtonExt
