/*
 * Polls the main loop from another thread, yielding between checks, and tests for idleness before
 * the deadline, so even a zero bound checks once.
 */
#include "support/RunLoopHelpers.h"

#include <thread>

namespace support {

bool awaitIdleLoop(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!kit::RunLoop::main().isIdle()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace support
