/*
 * Holds the single screen, built on first use, and registers a reset that assigns a fresh default
 * over it.
 */
#include "uikit/UIScreen.h"

#include "foundation/Testing.h"

namespace kit {

UIScreen& UIScreen::main() {
    static UIScreen screen = [] {
        // The reset calls main() itself, so it must not run until this initialiser has returned.
        testing::registerReset("kit.uikit.screen", [] { main() = UIScreen(); });
        return UIScreen();
    }();
    return screen;
}

void UIScreen::setBounds(const CGSize& size) {
    bounds_ = CGRect{CGPoint{}, size};
}

}  // namespace kit
