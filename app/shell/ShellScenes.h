#pragma once

namespace app {

// Every scene of the app's storyboards. Each call registers what is not registered yet, so it may run again
// after a test reset.
void registerAppScenes();

// The parts of it, one per file that owns the screens.
void registerSplashScenes();       // the initial navigation controller with the splash
void registerTabBarScenes();       // the main tab bar with its tab roots, the no-internet screen
void registerMenuScenes();         // the side menu
void registerScreenScenes();       // every screen's own scenes, without the shell's

}  // namespace app
