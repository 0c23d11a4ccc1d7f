#pragma once

#include <chrono>
#include <functional>

#include "foundation/RunLoop.h"

namespace support {

// Pumps the main run loop until `done` holds, waiting up to `bound` of real time for other threads.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    return kit::RunLoop::main().runUntil(done, bound);
}

inline void advance(kit::TimeInterval seconds) {
    kit::RunLoop::main().advance(seconds);
}

// From another thread: waits until the main loop sleeps with nothing due (no timer, no deadline), up to
// `bound` of real time; false when it never did.
bool awaitIdleLoop(std::chrono::milliseconds bound = std::chrono::seconds(10));

}  // namespace support
