#pragma once

#include <memory>
#include <string>

#include "uikit/Coder.h"
#include "uikit/Object.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewController.h"

namespace app {

// The views of a screen that only shows its class name: one centred label in a plain view, or in the header
// of a table for a table screen.
kit::SceneViews placeholderSceneViews();

// Registers a scene that makes a Screen with those views, unless the storyboard knows the identifier already
// (the real screen, or a test's stand-in, wins).
template <class Screen>
void registerPlaceholderScene(const std::string& storyboard, const std::string& identifier) {
    if (kit::UIStoryboard::hasScene(storyboard, identifier)) return;
    kit::UIStoryboard::registerScene(storyboard, identifier, [] {
        auto screen = kit::make<Screen>(kit::Coder{});
        kit::setSceneViews(*screen, placeholderSceneViews());
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
