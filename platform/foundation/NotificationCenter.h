#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

struct Notification {
    std::string name;
    std::any object;
    std::map<std::string, std::any> userInfo;
};

class NotificationCenter;

// Owns one block registration; the registration ends when the token is destroyed or reset. Move-only.
class [[nodiscard]] NotificationToken {
  public:
    NotificationToken() = default;
    NotificationToken(NotificationToken&& other) noexcept;
    NotificationToken& operator=(NotificationToken&& other) noexcept;
    NotificationToken(const NotificationToken&) = delete;
    NotificationToken& operator=(const NotificationToken&) = delete;
    ~NotificationToken();

    void reset();
    bool isActive() const { return id_ != 0 && !registry_.expired(); }

  private:
    friend class NotificationCenter;
    struct Registry;
    NotificationToken(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

// Synchronous notifications on the main thread. Observers are held weakly: once an observer is gone its
// registrations are skipped and pruned, so a screen that never unregisters is never called after its end.
class NotificationCenter {
  public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;
    ~NotificationCenter();

    // The same observer registered twice is called once per registration. `selectorName` is the app's
    // action name, kept with the registration.
    void addObserver(std::shared_ptr<void> observer, std::string selectorName, std::string name,
                     Callback callback);
    [[nodiscard]] NotificationToken addObserver(std::string name, Callback callback);

    void removeObserver(const std::shared_ptr<void>& observer);
    void removeObserver(const std::shared_ptr<void>& observer, const std::string& name);
    void removeObserver(NotificationToken& token) { token.reset(); }

    // Calls every registration for the name in registration order before it returns. A callback may add or
    // remove registrations: one added during a post waits for the next post; one removed before its turn
    // is not called.
    void post(const std::string& name, std::any object = {}, std::map<std::string, std::any> userInfo = {});

    // Registrations for the name that a post would still call: how a screen shows its observers ended.
    std::size_t observerCount(const std::string& name) const;

    // Drops every registration; outstanding tokens become inert.
    void removeAll();

  private:
    std::shared_ptr<NotificationToken::Registry> registry_;
};

}  // namespace kit
