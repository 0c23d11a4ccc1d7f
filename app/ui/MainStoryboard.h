#pragma once

namespace app {

// The storyboard the app's screens are registered in and made from.
inline constexpr const char* kMainStoryboard = "Main";

}  // namespace app
