/*
 * Keeps reset actions in a table by name and runs them between two resets of the main run loop.
 */
#include "foundation/Testing.h"

#include <map>

#include "foundation/RunLoop.h"

namespace kit::testing {

namespace {
std::map<std::string, std::function<void()>>& registry() {
    static std::map<std::string, std::function<void()>> resets;
    return resets;
}
}  // namespace

void registerReset(const std::string& name, std::function<void()> reset) { registry()[name] = std::move(reset); }

namespace {
bool testing_ = false;
}  // namespace

bool isTesting() { return testing_; }

void resetPlatform() {
    // Set first, so the reset actions already see isTesting() as true.
    testing_ = true;
    RunLoop::main().reset(true);
    for (auto& [name, reset] : registry()) reset();
    RunLoop::main().reset(true);
}

}  // namespace kit::testing
