/*
 * Stores the orientation mask that the application delegate returns for its windows, and does so
 * before turning the device, so the new mask already applies.
 */
#include "shell/AppUtility.h"

#include "shell/AppDelegate.h"

namespace app {

void AppUtility::lockOrientation(std::uint32_t orientation) {
    if (auto delegate = AppDelegate::shared()) delegate->orientationLock = orientation;
}

void AppUtility::lockOrientation(std::uint32_t orientation, kit::UIInterfaceOrientation rotateOrientation) {
    lockOrientation(orientation);
    kit::UIDevice::current().setValue(static_cast<int>(rotateOrientation), "orientation");
}

}  // namespace app
