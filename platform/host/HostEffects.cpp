/*
 * Turns the shared effects log into lines to read and answers whether it holds a given text. Each
 * call reads the log afresh, and nothing is stored or changed here.
 */
#include "host/HostEffects.h"

#include <algorithm>
#include <iterator>

#include "host/VisualText.h"
#include "services/Effects.h"
#include "uikit/DescribeText.h"

namespace kit {

namespace {

// Undoes the short names before the log is asked: "open" becomes EffectKind::openURL, while
// "share" passes unchanged.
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
    // Fields are written in the order the effect holds them.
    for (const auto& [name, value] : effect.fields) line += " " + name + " " + describeText(value);
    return line;
}

}  // namespace

bool HostEffects::isKind(const std::string& name) {
    // "open" and "refused" are the short names scripts use for opened and refused addresses.
    if (name == "open" || name == "refused") return true;
    return std::find(std::begin(EffectKind::all), std::end(EffectKind::all), name) !=
           std::end(EffectKind::all);
}

std::vector<std::string> HostEffects::lines() {
    std::vector<std::string> out;
    for (const auto& effect : Effects::shared().entries()) out.push_back(lineFor(effect));
    return out;
}

// One matching field of one effect is enough, and it may be any field: for "open" the destination
// matches as well as the address.
bool HostEffects::holds(const std::string& name, const std::string& text) {
    for (const auto& effect : Effects::shared().entries(kindFor(name))) {
        for (const auto& [field, value] : effect.fields) {
            if (VisualText::sameText(value, text)) return true;
        }
    }
    return false;
}

}  // namespace kit
