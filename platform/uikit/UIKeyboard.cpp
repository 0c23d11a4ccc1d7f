/*
 * Simulates the keyboard as a visible flag and a handover count, and announces its changes as
 * notifications. Text inputs report begin and end; a begin always shows, while an end hides unless
 * a Handover is alive. The flag changes before anything is posted, so observers asking for frame()
 * already get the final place.
 */
#include "uikit/UIKeyboard.h"

#include <any>
#include <map>

#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

struct KeyboardState {
    bool visible = false;
    // A count rather than a flag, so handovers may overlap.
    int handovers = 0;
};

KeyboardState& keyboardState() {
    static KeyboardState state = [] {
        testing::registerReset("kit.uikit.keyboard", [] { keyboardState() = KeyboardState{}; });
        return KeyboardState{};
    }();
    return state;
}

// On a screen 800 points high the shown strip starts at 584 and the hidden one at 800.
CGRect shownFrame() {
    CGSize screen = UIKeyboard::screenSize();
    return {0, screen.height - UIKeyboard::height, screen.width, UIKeyboard::height};
}

CGRect hiddenFrame() {
    CGSize screen = UIKeyboard::screenSize();
    return {0, screen.height, screen.width, UIKeyboard::height};
}

void postAll(std::initializer_list<const std::string*> names, const CGRect& begin, const CGRect& end) {
    std::map<std::string, std::any> info{
        {UIKeyboardFrameBeginUserInfoKey, begin},
        {UIKeyboardFrameEndUserInfoKey, end},
        {UIKeyboardAnimationDurationUserInfoKey, UIKeyboard::animationDuration},
        {UIKeyboardAnimationCurveUserInfoKey, UIKeyboard::animationCurve},
    };
    for (const auto* name : names) NotificationCenter::defaultCenter().post(*name, {}, info);
}

}  // namespace

bool UIKeyboard::isVisible() {
    return keyboardState().visible;
}

CGRect UIKeyboard::frame() {
    return isVisible() ? shownFrame() : hiddenFrame();
}

CGSize UIKeyboard::screenSize() {
    return UIScreen::main().bounds().size;
}

void UIKeyboard::show() {
    // Read before the flag changes. If the keyboard is already up, begin and end are the same
    // frame.
    CGRect begin = frame();
    keyboardState().visible = true;
    postAll({&UIKeyboardWillShowNotification, &UIKeyboardWillChangeFrameNotification}, begin, shownFrame());
    postAll({&UIKeyboardDidShowNotification, &UIKeyboardDidChangeFrameNotification}, begin, shownFrame());
}

void UIKeyboard::hide() {
    if (!isVisible()) return;
    keyboardState().visible = false;
    // The begin frame is named outright because frame() already gives the hidden one here.
    postAll({&UIKeyboardWillHideNotification, &UIKeyboardWillChangeFrameNotification}, shownFrame(),
            hiddenFrame());
    postAll({&UIKeyboardDidHideNotification, &UIKeyboardDidChangeFrameNotification}, shownFrame(),
            hiddenFrame());
}

UIKeyboard::Handover::Handover() {
    ++keyboardState().handovers;
}

UIKeyboard::Handover::~Handover() {
    --keyboardState().handovers;
}

void UIKeyboard::inputDidBeginEditing() {
    show();
}

void UIKeyboard::inputDidEndEditing() {
    // The input taking over shows the keyboard itself, so hiding here would post a needless hide
    // in between.
    if (keyboardState().handovers > 0) return;
    hide();
}

}  // namespace kit
