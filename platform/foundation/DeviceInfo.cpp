/*
 * Answers the machine's model and system version from a pinned override or, without one, from the
 * system. The system's values are read once, on first need, and kept for the rest of the run. The
 * override sits behind a mutex, and clearing it brings the system's values back.
 */
#include "foundation/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include "foundation/Testing.h"

namespace kit {

namespace {

struct Values {
    std::string model;
    std::string version;
};

std::string unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as its own closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

std::string osReleaseVersion() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        if (!file) continue;
        std::string line;
        while (std::getline(file, line)) {
            constexpr std::string_view kKey = "VERSION_ID=";
            if (line.starts_with(kKey)) return unquote(std::string_view(line).substr(kKey.size()));
        }
        // The first file that opens decides, even when it lacks the key: the second path stands in
        // for a file that cannot be opened, not for a missing line.
        return {};
    }
    return {};
}

const Values& systemValues() {
    static const Values values = [] {
        Values made;
        utsname names{};
        if (::uname(&names) == 0) {
            made.model = names.machine;
            made.version = names.release;
        }
        // The kernel release set above stays when os-release gives no version or an empty one.
        if (auto version = osReleaseVersion(); !version.empty()) made.version = version;
        return made;
    }();
    return values;
}

struct State {
    std::mutex mutex;
    std::optional<Values> override;
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        testing::registerReset("foundation.DeviceInfo", [] { DeviceInfo::clearOverride(); });
        return made;
    }();
    return instance;
}

Values current() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The copy is made under the lock, so a concurrent setOverride() cannot change the strings
    // while they are read. An override of empty strings still counts as one.
    return s.override ? *s.override : systemValues();
}

}  // namespace

std::string DeviceInfo::model() {
    return current().model;
}

std::string DeviceInfo::systemVersion() {
    return current().version;
}

void DeviceInfo::setOverride(std::string model, std::string systemVersion) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.override = Values{std::move(model), std::move(systemVersion)};
}

void DeviceInfo::clearOverride() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.override.reset();
}

}  // namespace kit
