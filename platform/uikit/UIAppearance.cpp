/*
 * Records setters per class and optional container, and runs them on objects as they are made. A
 * hook passes each new object to styleNewObject, which styles it at once or, while a deferral is
 * open, puts it on the innermost queue for later. Proxies, active containers and queues share one
 * registry. Container scopes and deferrals are stacks, so they have to end in the reverse order of
 * their creation.
 */
#include "uikit/UIAppearance.h"

#include <algorithm>
#include <utility>

#include "foundation/Testing.h"

namespace kit {

namespace {

// The setters for one pair of class and container; an empty container means no restriction. The
// type is just the lookup key, while matches decides whether an object, subclasses included, is
// covered.
struct Proxy {
    std::type_index type;
    std::string container;
    std::function<bool(Object&)> matches;
    std::vector<std::pair<std::string, UIAppearance::Setter>> entries;
};

struct Queued {
    // Weak, so queueing does not keep an object alive; one that dies before its turn is skipped.
    std::weak_ptr<Object> object;
    std::vector<std::string> containers;  // active when the object was made
};

struct Registry {
    std::vector<Proxy> proxies;
    std::vector<std::string> containers;
    std::vector<std::vector<Queued>> deferrals;
};

void styleNewObject(Object& object);

Registry& registry() {
    static Registry shared = [] {
        testing::registerReset("kit.uikit.appearance", [] { registry() = Registry{}; });
        // The hook is installed with the first use of the registry. A reset swaps the data and
        // does not run this initialiser again.
        detail::afterMake = styleNewObject;
        return Registry{};
    }();
    return shared;
}

Proxy* find(std::type_index type, const std::string& container) {
    auto& proxies = registry().proxies;
    auto it = std::find_if(proxies.begin(), proxies.end(),
                           [&](const Proxy& p) { return p.type == type && p.container == container; });
    return it == proxies.end() ? nullptr : &*it;
}

// Copies the setters first: a setter may make objects, which come back here.
void applyWith(Object& object, const std::vector<std::string>& containers) {
    std::vector<UIAppearance::Setter> setters;
    auto collect = [&](bool restricted) {
        for (const auto& proxy : registry().proxies) {
            // Skips the proxies that belong to the other pass. Unrestricted setters are collected
            // first, so where both set the same property the container's value is applied last and
            // wins.
            if (proxy.container.empty() == restricted) continue;
            if (restricted &&
                std::find(containers.begin(), containers.end(), proxy.container) == containers.end()) {
                continue;
            }
            if (!proxy.matches(object)) continue;
            for (const auto& [key, setter] : proxy.entries) setters.push_back(setter);
        }
    };
    collect(false);
    collect(true);
    for (auto& setter : setters) setter(object);
}

void styleNewObject(Object& object) {
    auto& shared = registry();
    if (!shared.deferrals.empty()) {
        // The containers are copied because their scopes may have ended by the time the queue is
        // applied.
        shared.deferrals.back().push_back({object.weak_from_this(), shared.containers});
        return;
    }
    if (shared.proxies.empty()) return;
    applyWith(object, shared.containers);
}

void applyQueue(std::vector<Queued> queue) {
    for (auto& entry : queue) {
        if (auto object = entry.object.lock()) applyWith(*object, entry.containers);
    }
}

}  // namespace

void UIAppearance::apply(Object& object) {
    applyWith(object, registry().containers);
}

void UIAppearance::set(std::type_index type, const std::string& container,
                       std::function<bool(Object&)> matches, std::string key, Setter setter) {
    Proxy* proxy = find(type, container);
    if (!proxy) {
        // The predicate is kept from the first call for this pair. The pointer is taken after
        // push_back, since growing the vector can move the proxies.
        registry().proxies.push_back(Proxy{type, container, std::move(matches), {}});
        proxy = &registry().proxies.back();
    }
    auto& entries = proxy->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (it != entries.end()) {
        it->second = std::move(setter);
    } else {
        entries.emplace_back(std::move(key), std::move(setter));
    }
}

// A proxy that loses its last key stays in the list, so keys set on it later keep its old place in
// the order.
void UIAppearance::remove(std::type_index type, const std::string& container, const std::string& key) {
    if (Proxy* proxy = find(type, container)) {
        std::erase_if(proxy->entries, [&](const auto& e) { return e.first == key; });
    }
}

std::vector<std::string> UIAppearance::keys(std::type_index type, const std::string& container) {
    std::vector<std::string> names;
    if (Proxy* proxy = find(type, container)) {
        for (const auto& entry : proxy->entries) names.push_back(entry.first);
    }
    return names;
}

UIAppearance::ContainerScope::ContainerScope(std::string containerClass) {
    registry().containers.push_back(std::move(containerClass));
}

UIAppearance::ContainerScope::~ContainerScope() {
    auto& containers = registry().containers;
    // A registry reset may have emptied the list while this scope was alive.
    if (!containers.empty()) containers.pop_back();
}

UIAppearance::Deferral::Deferral() {
    registry().deferrals.emplace_back();
}

UIAppearance::Deferral::~Deferral() {
    // Has to run before the pop, which discards the queue.
    applyQueued();
    auto& deferrals = registry().deferrals;
    if (!deferrals.empty()) deferrals.pop_back();
}

void UIAppearance::Deferral::applyQueued() {
    auto& deferrals = registry().deferrals;
    if (deferrals.empty()) return;
    // The queue is taken out and its slot removed while the setters run, then an empty slot goes
    // back so that the destructor pops its own entry. With an outer deferral open, objects made by
    // the setters join that one's queue.
    auto queue = std::exchange(deferrals.back(), {});
    // Objects made by the setters themselves are styled at once, not queued behind this deferral.
    auto saved = std::move(deferrals.back());
    deferrals.pop_back();
    applyQueue(std::move(queue));
    deferrals.push_back(std::move(saved));
}

}  // namespace kit
