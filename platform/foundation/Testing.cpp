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

void resetPlatform() {
    RunLoop::main().reset(true);
    for (auto& [name, reset] : registry()) reset();
    RunLoop::main().reset(true);
}

}  // namespace kit::testing
