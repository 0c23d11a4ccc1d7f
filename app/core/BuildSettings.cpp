/*
 * Keeps a shop's settings as two JSON values: the embedded one as built, and a merged one that
 * overrides write to. json gives the merged value, while holds and refusalOf look at the embedded
 * one, so earlier overrides do not change which keys are known or what kind they need. refusalOf
 * only reports: overrideWith does not call it, so a caller that wants the check runs it first.
 */
#include "core/BuildSettings.h"

#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "net/URL.h"

namespace app::BuildSettings {

namespace {

struct State {
    // Has to stay above merged: members are initialised in order of declaration, and merged copies
    // this one.
    kit::JSON embedded = kit::JSON::parse(embeddedText());
    kit::JSON merged = embedded;
};

State& state() {
    // The lambda runs once, at first use, so the reset is registered a single time. The reset
    // calls state() only when it is run, after this initialisation has ended.
    static State& instance = []() -> State& {
        static State made;
        kit::testing::registerReset("app.core.BuildSettings", [] { state().merged = state().embedded; });
        return made;
    }();
    return instance;
}

constexpr const char* kServerName = "ServerName";

// What a value must be to stand in for `build`, or none when any value will do.
std::optional<std::string> kindNeeded(const kit::JSON& build) {
    if (build.isString()) return "text";
    if (build.isInteger()) return "a whole number";
    if (build.isNumber()) return "a number";
    if (build.isBool()) return "true or false";
    return std::nullopt;
}

// Tests the kinds in the same order as kindNeeded, or the message could name another kind than the
// one checked. A build value of null, a list or an object accepts any replacement.
bool hasKind(const kit::JSON& value, const kit::JSON& build) {
    if (build.isString()) return value.isString();
    if (build.isInteger()) return value.isInteger();
    if (build.isNumber()) return value.isNumber();
    if (build.isBool()) return value.isBool();
    return true;
}

// The shop client appends paths to it, so it must be a whole web address that ends in "/".
bool isServerAddress(const std::string& text) {
    auto url = kit::URL::parse(text);
    return url && url->isWeb() && text.back() == '/';
}

}  // namespace

std::optional<std::string> refusalOf(const kit::JSON& replacements) {
    const auto members = replacements.dictionary();
    if (!members) return "the settings must be a JSON object";
    const kit::JSON& build = state().embedded;
    for (const auto& [key, value] : *members) {
        const kit::JSON known = build[key];
        if (!known.exists()) continue;
        if (!hasKind(value, known)) return "\"" + key + "\" must be " + kindNeeded(known).value_or("a value");
        if (key == kServerName && !isServerAddress(value.stringValue()))
            return "\"" + key + "\" must be an absolute http or https address ending in \"/\"";
    }
    return std::nullopt;
}

bool holds(const std::string& key) {
    return state().embedded[key].exists();
}

const kit::JSON& json() {
    return state().merged;
}

void overrideWith(const kit::JSON& replacements) {
    const auto members = replacements.dictionary();
    if (!members) return;
    auto& merged = state().merged;
    // Keys need an object to go into, so an embedded value of another kind gives way to an empty
    // one.
    if (!merged.isObject()) merged = kit::JSON::object();
    for (const auto& [key, value] : *members) merged.set(key, value);
    // Called after the loop, so the record is refreshed once with every replacement in place.
    GlobalVariables::shared().ShopSetting.applyBuildSettings(merged);
}

}  // namespace app::BuildSettings
