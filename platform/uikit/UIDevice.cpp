/*
 * Holds the one device, built on first use and put back to its defaults by the test reset, and
 * records key writes.
 */
#include "uikit/UIDevice.h"

#include "foundation/Testing.h"

namespace kit {

UIDevice& UIDevice::current() {
    static UIDevice device = [] {
        testing::registerReset("kit.uikit.device", [] { current() = UIDevice(); });
        return UIDevice();
    }();
    return device;
}

void UIDevice::setValue(const std::any& value, const std::string& key) {
    writes_.push_back({key, value});
    if (key != "orientation") return;
    // The cast accepts exactly an int, so a long, or an int such as 7, is recorded but leaves the
    // orientation unchanged.
    if (const int* raw = std::any_cast<int>(&value); raw && *raw >= 0 && *raw <= 6) {
        orientation_ = static_cast<UIDeviceOrientation>(*raw);
    }
}

}  // namespace kit
