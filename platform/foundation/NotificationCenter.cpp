#include "foundation/NotificationCenter.h"

#include <algorithm>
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

struct NotificationToken::Registry {
    // Shared entries, so a post keeps the one it is calling alive even if the callback removes it.
    std::vector<std::shared_ptr<Registration>> entries;
    std::uint64_t nextId = 1;

    std::uint64_t add(std::shared_ptr<Registration> entry) {
        entry->id = nextId++;
        entries.push_back(std::move(entry));
        return entries.back()->id;
    }

    template <typename Predicate>
    void removeIf(Predicate predicate) {
        // Ended entries die only once the list is whole again: a callback may hold the last owner of
        // another token, whose end removes from this same list.
        std::vector<std::shared_ptr<Registration>> ended;
        std::erase_if(entries, [&](const std::shared_ptr<Registration>& entry) {
            if (!predicate(*entry)) return false;
            entry->active = false;
            ended.push_back(entry);
            return true;
        });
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
        const auto id = id_;
        registry->removeIf([id](const Registration& entry) { return entry.id == id; });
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
    registry->removeIf(
        [](const Registration& entry) { return entry.hasObserver && entry.observer.expired(); });
    std::vector<std::shared_ptr<Registration>> due;
    for (const auto& entry : registry->entries) {
        if (entry->name == name) due.push_back(entry);
    }
    for (const auto& entry : due) {
        if (!entry->active) continue;
        if (!entry->hasObserver) {
            entry->callback(notification);
            continue;
        }
        // Held for the call, so the observer cannot vanish in the middle of its own handler.
        auto observer = entry->observer.lock();
        if (!observer) {
            registry->removeIf([&](const Registration& other) { return &other == entry.get(); });
            continue;
        }
        entry->callback(notification);
    }
}

void NotificationCenter::removeAll() {
    registry_->removeIf([](const Registration&) { return true; });
}

}  // namespace kit
