#pragma once

#include "foundation/RunLoop.h"

namespace kit {

// A point in time: seconds since 1970 (UTC). "Now" comes from the main run loop's clock, so tests that
// drive the manual clock see dates move with it.
struct Date {
    TimeInterval timeIntervalSince1970 = 0;

    static Date now() { return Date{RunLoop::main().wallNow()}; }
    Date addingTimeInterval(TimeInterval seconds) const { return Date{timeIntervalSince1970 + seconds}; }
    TimeInterval timeIntervalSince(const Date& other) const {
        return timeIntervalSince1970 - other.timeIntervalSince1970;
    }
    auto operator<=>(const Date&) const = default;
};

}  // namespace kit
