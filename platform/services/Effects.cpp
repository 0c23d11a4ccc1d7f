/*
 * Appends each effect to a log in order of arrival, stamped with the run loop's clock, then tells
 * the observers. Queries scan that log by kind, with last searching from the newest end.
 */
#include "services/Effects.h"

#include "foundation/Testing.h"

namespace kit {

std::string Effect::field(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? std::string{} : it->second;
}

namespace {
// Kept outside the object, so replacing the log on a reset leaves the count running.
std::uint64_t recordedTotal_ = 0;
}  // namespace

std::uint64_t Effects::recordedTotal() {
    return recordedTotal_;
}

Effects& Effects::shared() {
    static Effects effects = [] {
        // The fresh object also drops the observers and restarts their ids at 1.
        testing::registerReset("kit.services.effects", [] { shared() = Effects(); });
        return Effects();
    }();
    return effects;
}

void Effects::record(std::string_view kind, std::map<std::string, std::string> fields) {
    entries_.push_back({std::string(kind), std::move(fields), RunLoop::main().now()});
    ++recordedTotal_;
    // Observers may record or unsubscribe in turn, so both the entry and the observer map are
    // copied; the lookup skips one removed earlier in this pass.
    Effect added = entries_.back();
    auto observers = observers_;
    for (auto& [id, observer] : observers) {
        if (observers_.count(id)) observer(added);
    }
}

std::vector<Effect> Effects::entries(std::string_view kind) const {
    std::vector<Effect> matching;
    for (const auto& entry : entries_) {
        if (entry.kind == kind) matching.push_back(entry);
    }
    return matching;
}

std::optional<Effect> Effects::last(std::string_view kind) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->kind == kind) return *it;
    }
    return std::nullopt;
}

std::size_t Effects::count(std::string_view kind) const {
    std::size_t n = 0;
    for (const auto& entry : entries_) n += entry.kind == kind;
    return n;
}

int Effects::addObserver(Observer observer) {
    int id = nextObserver_++;
    observers_[id] = std::move(observer);
    return id;
}

void Effects::removeObserver(int id) {
    observers_.erase(id);
}

}  // namespace kit
