#pragma once

#include <string>

#include "foundation/RunLoop.h"
#include "uikit/Geometry.h"

namespace kit {

// Keyboard notifications, posted on the default centre with no object. Their user info holds the frames
// as CGRect (screen coordinates), the duration as TimeInterval and the curve as int.
inline const std::string UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline const std::string UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline const std::string UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline const std::string UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline const std::string UIKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline const std::string UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline const std::string UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline const std::string UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline const std::string UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline const std::string UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The one on-screen keyboard. It comes up when a text input becomes first responder and goes down when the
// last one resigns; moving from one input to another keeps it up and announces it again, as the phone
// does. Shown, it covers the bottom 216 points of the screen.
class UIKeyboard {
  public:
    static constexpr CGFloat height = 216;
    static constexpr TimeInterval animationDuration = 0.25;
    static constexpr int animationCurve = 7;

    static bool isVisible();
    // Where the keyboard is now: the bottom strip while shown, just below the screen while hidden.
    static CGRect frame();
    // The main screen's size.
    static CGSize screenSize();

    // Posts will-show, will-change-frame, did-show and did-change-frame, even when already shown.
    static void show();
    // Posts will-hide, will-change-frame, did-hide and did-change-frame when shown; nothing otherwise.
    static void hide();

    // Text inputs report their editing here. While a Handover lives (an input taking over from another),
    // the other's end does not take the keyboard down.
    class Handover {
      public:
        Handover();
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
    };
    static void inputDidBeginEditing();
    static void inputDidEndEditing();
};

}  // namespace kit
