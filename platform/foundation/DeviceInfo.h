#pragma once

#include <string>

namespace kit {

// The machine the app runs on, as the shop is told about it at login. Tests pin the values.
class DeviceInfo {
  public:
    // The hardware name from uname ("x86_64").
    static std::string model();
    // The system's VERSION_ID from os-release ("12"), else the kernel release from uname.
    static std::string systemVersion();
    static void setOverride(std::string model, std::string systemVersion);
    static void clearOverride();
};

}  // namespace kit
