/*
 * Joins the kit names with commas ("a" and "b" give "a,b") into one effects entry; isStarted looks
 * for such an entry, so clearing the log makes it false again.
 */
#include "services/CrashReporter.h"

#include "services/Effects.h"

namespace kit {

void CrashReporter::start(const std::vector<std::string>& kits) {
    std::string names;
    for (const auto& name : kits) names += (names.empty() ? "" : ",") + name;
    Effects::shared().record(EffectKind::reporterStart, {{"kits", names}});
}

bool CrashReporter::isStarted() {
    return Effects::shared().count(EffectKind::reporterStart) > 0;
}

}  // namespace kit
