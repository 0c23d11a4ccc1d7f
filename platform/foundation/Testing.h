#pragma once

#include <functional>
#include <string>

namespace kit::testing {

// Each shared object of the platform registers how to put itself back to its first state; tests call
// resetPlatform() between cases. Registration is idempotent by name.
void registerReset(const std::string& name, std::function<void()> reset);
// Restores every registered shared object and puts the main run loop on a fresh manual clock.
void resetPlatform();
// True once resetPlatform() has run in this process: tests want programming errors to fail loudly.
bool isTesting();

}  // namespace kit::testing
