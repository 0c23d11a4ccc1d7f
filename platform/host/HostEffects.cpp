#include "host/HostEffects.h"

#include <algorithm>
#include <iterator>

#include "services/Effects.h"
#include "uikit/DescribeText.h"

namespace kit {

namespace {

std::string kindFor(const std::string& name) {
    if (name == "open") return std::string(EffectKind::openURL);
    if (name == "refused") return std::string(EffectKind::openRefused);
    return name;
}

std::string lineFor(const Effect& effect) {
    if (effect.kind == EffectKind::openURL)
        return "open " + describeText(effect.field("url")) + " " + effect.field("destination");
    if (effect.kind == EffectKind::openRefused) return "refused " + describeText(effect.field("url"));
    std::string line = effect.kind;
    for (const auto& [name, value] : effect.fields) line += " " + name + " " + describeText(value);
    return line;
}

}  // namespace

bool HostEffects::isKind(const std::string& name) {
    static constexpr std::string_view kinds[] = {
        "open",
        "refused",
        EffectKind::banner,
        EffectKind::openURL,
        EffectKind::openRefused,
        EffectKind::fullScreenSlideshow,
        EffectKind::share,
        EffectKind::player,
        EffectKind::scanner,
        EffectKind::pushStart,
        EffectKind::pushIdentifiers,
        EffectKind::reporterStart,
        EffectKind::imageRequest,
        EffectKind::drawerBounce,
    };
    return std::find(std::begin(kinds), std::end(kinds), name) != std::end(kinds);
}

std::vector<std::string> HostEffects::lines() {
    std::vector<std::string> out;
    for (const auto& effect : Effects::shared().entries()) out.push_back(lineFor(effect));
    return out;
}

bool HostEffects::holds(const std::string& name, const std::string& text) {
    for (const auto& effect : Effects::shared().entries(kindFor(name))) {
        for (const auto& [field, value] : effect.fields) {
            if (value == text) return true;
        }
    }
    return false;
}

}  // namespace kit
