#include "core/BuildSettings.h"

#include "core/GlobalVariables.h"
#include "foundation/Testing.h"

namespace app::BuildSettings {

namespace {

struct State {
    kit::JSON embedded = kit::JSON::parse(embeddedText());
    kit::JSON merged = embedded;
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        kit::testing::registerReset("app.core.BuildSettings", [] { state().merged = state().embedded; });
        return made;
    }();
    return instance;
}

}  // namespace

const kit::JSON& json() {
    return state().merged;
}

void overrideWith(const kit::JSON& replacements) {
    const auto members = replacements.dictionary();
    if (!members) return;
    auto& merged = state().merged;
    if (!merged.isObject()) merged = kit::JSON::object();
    for (const auto& [key, value] : *members) merged.set(key, value);
    GlobalVariables::shared().ShopSetting.applyBuildSettings(merged);
}

}  // namespace app::BuildSettings
