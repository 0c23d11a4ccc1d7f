#include "foundation/NotificationCenter.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "foundation/Testing.h"

namespace kit {

namespace {

struct Registration {
    std::uint64_t id = 0;
    std::string name;
    std::string selectorName;
    bool hasObserver = false;
    std::weak_ptr<void> observer;
    NotificationCenter::Callback callback;
    bool active = true;

    bool ownedBy(const std::shared_ptr<void>& candidate) const {
        return hasObserver && !observer.owner_before(candidate) && !candidate.owner_before(observer);
    }
};

}  // namespace

// Registrations by name, each name's in registration order (ids only grow), and the name of every id, so a
// post touches only its own name's registrations and a token's end finds its entry in O(log n).
struct NotificationToken::Registry {
    using Entries = std::map<std::uint64_t, std::shared_ptr<Registration>>;
    std::unordered_map<std::string, Entries> byName;
    std::unordered_map<std::uint64_t, std::string> nameOf;
    std::uint64_t nextId = 1;

    std::uint64_t add(std::shared_ptr<Registration> entry) {
        const auto id = entry->id = nextId++;
        nameOf.emplace(id, entry->name);
        byName[entry->name].emplace(id, std::move(entry));
        return id;
    }

    // Entries for the name in order; shared, so a post keeps the one it is calling alive even if the callback
    // removes it.
    std::vector<std::shared_ptr<Registration>> due(const std::string& name) const {
        std::vector<std::shared_ptr<Registration>> entries;
        const auto found = byName.find(name);
        if (found == byName.end()) return entries;
        entries.reserve(found->second.size());
        for (const auto& [id, entry] : found->second) entries.push_back(entry);
        return entries;
    }

    // The ended entry is handed back to die once the lists are whole again: a callback may hold the last
    // owner of another token, whose end removes from these same lists.
    std::shared_ptr<Registration> take(std::uint64_t id) {
        const auto name = nameOf.find(id);
        if (name == nameOf.end()) return nullptr;
        const auto list = byName.find(name->second);
        nameOf.erase(name);
        if (list == byName.end()) return nullptr;
        std::shared_ptr<Registration> ended;
        if (const auto found = list->second.find(id); found != list->second.end()) {
            ended = std::move(found->second);
            ended->active = false;
            list->second.erase(found);
        }
        if (list->second.empty()) byName.erase(list);
        return ended;
    }

    template <typename Predicate>
    void removeIf(Predicate predicate) {
        std::vector<std::shared_ptr<Registration>> ended;
        for (const auto& [name, entries] : byName) {
            for (const auto& [id, entry] : entries) {
                if (predicate(*entry)) ended.push_back(entry);
            }
        }
        for (const auto& entry : ended) take(entry->id);
    }

    // Only the posted name's list is pruned of observers that are gone.
    void pruneGone(const std::string& name) {
        const auto found = byName.find(name);
        if (found == byName.end()) return;
        std::vector<std::uint64_t> gone;
        for (const auto& [id, entry] : found->second) {
            if (entry->hasObserver && entry->observer.expired()) gone.push_back(id);
        }
        std::vector<std::shared_ptr<Registration>> ended;
        for (const auto id : gone) ended.push_back(take(id));
    }
};

NotificationToken::NotificationToken(NotificationToken&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

NotificationToken& NotificationToken::operator=(NotificationToken&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

NotificationToken::~NotificationToken() {
    reset();
}

void NotificationToken::reset() {
    if (auto registry = registry_.lock()) {
        // Dies after the lists are whole again.
        auto ended = registry->take(id_);
    }
    registry_.reset();
    id_ = 0;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: views torn down while the process exits still post (the keyboard hides), and they
    // may outlive a function-local static.
    static NotificationCenter& instance = []() -> NotificationCenter& {
        static NotificationCenter* made = new NotificationCenter;
        testing::registerReset("foundation.NotificationCenter", [] { made->removeAll(); });
        return *made;
    }();
    return instance;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<NotificationToken::Registry>()) {}

NotificationCenter::~NotificationCenter() {
    removeAll();
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    const auto found = registry_->byName.find(name);
    if (found == registry_->byName.end()) return 0;
    std::size_t count = 0;
    for (const auto& [id, entry] : found->second) count += !(entry->hasObserver && entry->observer.expired());
    return count;
}

void NotificationCenter::addObserver(std::shared_ptr<void> observer, std::string selectorName,
                                     std::string name, Callback callback) {
    if (!observer || !callback) return;  // nobody to call
    auto entry = std::make_shared<Registration>();
    entry->name = std::move(name);
    entry->selectorName = std::move(selectorName);
    entry->hasObserver = true;
    entry->observer = observer;
    entry->callback = std::move(callback);
    registry_->add(std::move(entry));
}

NotificationToken NotificationCenter::addObserver(std::string name, Callback callback) {
    if (!callback) return {};
    auto entry = std::make_shared<Registration>();
    entry->name = std::move(name);
    entry->callback = std::move(callback);
    const auto id = registry_->add(std::move(entry));
    return NotificationToken(registry_, id);
}

void NotificationCenter::removeObserver(const std::shared_ptr<void>& observer) {
    if (!observer) return;
    registry_->removeIf([&](const Registration& entry) { return entry.ownedBy(observer); });
}

void NotificationCenter::removeObserver(const std::shared_ptr<void>& observer, const std::string& name) {
    if (!observer) return;
    registry_->removeIf(
        [&](const Registration& entry) { return entry.name == name && entry.ownedBy(observer); });
}

void NotificationCenter::post(const std::string& name, std::any object,
                              std::map<std::string, std::any> userInfo) {
    const Notification notification{name, std::move(object), std::move(userInfo)};
    // Keep the registry alive too: a callback may remove everything, or even end the centre.
    auto registry = registry_;
    registry->pruneGone(name);
    for (const auto& entry : registry->due(name)) {
        if (!entry->active) continue;
        if (!entry->hasObserver) {
            entry->callback(notification);
            continue;
        }
        // Held for the call, so the observer cannot vanish in the middle of its own handler.
        auto observer = entry->observer.lock();
        if (!observer) {
            registry->take(entry->id);
            continue;
        }
        entry->callback(notification);
    }
}

void NotificationCenter::removeAll() {
    registry_->removeIf([](const Registration&) { return true; });
}

}  // namespace kit
