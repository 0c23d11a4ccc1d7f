#pragma once

#include <string>
#include <vector>

namespace kit {

// A stand-in for the crash and usage reporter: starting it is recorded with the effects; it sends nothing.
class CrashReporter {
  public:
    static void start(const std::vector<std::string>& kits);
    static bool isStarted();
};

}  // namespace kit
