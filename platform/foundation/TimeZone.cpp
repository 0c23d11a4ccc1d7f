/*
 * Works out the zone afresh on each request: TZ is read every time, so a change to it shows at
 * once, while the answer from ICU is kept after the first lookup. The pin and that answer share
 * one state object, whose first use registers the test reset.
 */
#include "foundation/TimeZone.h"

#include <unicode/timezone.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "foundation/Testing.h"
#include "foundation/Text.h"

namespace kit {

namespace {

struct TimeZoneState {
    std::optional<TimeZone> pinned;
    std::optional<TimeZone> system;

    TimeZoneState() {
        // Clears only the pin; the host's zone stays cached across resets.
        testing::registerReset("kit.TimeZone", [] { state().pinned.reset(); });
    }
    static TimeZoneState& state() {
        static TimeZoneState shared;
        return shared;
    }
};

TimeZone systemZone() {
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host) host->getID(id);
    return TimeZone(id.isEmpty() ? std::string("UTC") : text::toUtf8(id));
}

}  // namespace

TimeZone TimeZone::fromTZ(std::string_view value) {
    if (!value.empty() && value.front() == ':') value.remove_prefix(1);
    constexpr std::string_view kZoneFolder = "zoneinfo/";
    // Cuts after the last "zoneinfo/", whatever folder comes before it; a value without it passes
    // unchanged.
    if (auto at = value.rfind(kZoneFolder); at != std::string_view::npos) {
        value.remove_prefix(at + kZoneFolder.size());
    }
    return TimeZone(std::string(value));
}

TimeZone TimeZone::current() {
    auto& state = TimeZoneState::state();
    if (state.pinned) return *state.pinned;
    const char* tz = std::getenv("TZ");
    // An empty TZ counts as unset.
    if (tz && *tz) return fromTZ(tz);
    // The host's zone does not change while the program runs.
    if (!state.system) state.system = systemZone();
    return *state.system;
}

void TimeZone::setCurrent(TimeZone zone) {
    TimeZoneState::state().pinned = std::move(zone);
}

}  // namespace kit
