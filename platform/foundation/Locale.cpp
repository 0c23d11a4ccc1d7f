/*
 * Picks the locale in effect: a pinned one wins, otherwise the environment is read afresh on each
 * call.
 */
#include "foundation/Locale.h"

#include <cstdlib>
#include <optional>

#include "foundation/Testing.h"

namespace kit {

namespace {

constexpr const char* kNeutral = "en_US_POSIX";

struct LocaleState {
    std::optional<Locale> pinned;

    LocaleState() {
        testing::registerReset("kit.Locale", [] { state().pinned.reset(); });
    }
    static LocaleState& state() {
        static LocaleState shared;
        return shared;
    }
};

}  // namespace

Locale Locale::fromPosixName(std::string_view name) {
    // Cuts at whichever of the two marks comes first: "sr_RS@latin" gives "sr_RS", and ".UTF-8"
    // gives an empty name, hence the neutral locale.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return Locale(kNeutral);
    return Locale(std::string(name));
}

Locale Locale::current() {
    if (const auto& pinned = LocaleState::state().pinned) return *pinned;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to the empty text counts as unset, so the next one is tried.
        if (value && *value) return fromPosixName(value);
    }
    return Locale(kNeutral);
}

void Locale::setCurrent(Locale locale) {
    LocaleState::state().pinned = std::move(locale);
}

}  // namespace kit
