#pragma once

#include <cstdint>

#include "uikit/UIDevice.h"

namespace app {

// Which orientations the app allows, kept in the application delegate.
class AppUtility {
  public:
    AppUtility() = delete;

    // Stores the mask in the delegate's orientationLock; nothing without the app's delegate.
    static void lockOrientation(std::uint32_t orientation);
    // Locks to the mask, then turns the device to the orientation.
    static void lockOrientation(std::uint32_t orientation, kit::UIInterfaceOrientation rotateOrientation);
};

}  // namespace app
