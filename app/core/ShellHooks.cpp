/*
 * Owns the single table of shell hooks and ties its clearing to the test reset.
 */
#include "core/ShellHooks.h"

#include "foundation/Testing.h"

namespace app {

ShellHooks& ShellHooks::shared() {
    static ShellHooks& hooks = []() -> ShellHooks& {
        static ShellHooks instance;
        // Runs once, on the first call. The reset assigns an empty table to the same object, so
        // references handed out earlier stay valid.
        kit::testing::registerReset("app.ShellHooks", [] { instance = ShellHooks{}; });
        return instance;
    }();
    return hooks;
}

}  // namespace app
