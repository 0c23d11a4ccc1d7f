#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kit {

class Object;

namespace detail {
struct MakeAccess;
}

// Makes every platform object: constructs it in shared ownership, then runs its post-construction hook, where
// an object may already use shared_from_this (a view builds its subviews there).
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args);

// The base of platform objects (views, layers, controllers, controls): shared ownership, the unqualified
// class name, and actions by name. Actions stand for selectors: a control, timer or bar item names the
// action, and perform() finds it on its target.
class Object : public std::enable_shared_from_this<Object> {
  public:
    using Sender = std::shared_ptr<Object>;
    using Action = std::function<void(const Sender& sender)>;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // "UIView", "CartViewController": the dynamic type without its namespace.
    virtual std::string className() const;

    // Registers under the exact name, colons included ("SaveOrEditWithSender:"); a name registered again is
    // replaced. The object owns the closure, so it must not hold the object strongly.
    void registerAction(std::string name, Action action);
    template <class T>
    void registerAction(std::string name, void (T::*method)(const Sender&));
    bool respondsTo(std::string_view name) const;
    // Runs the named action; false when there is none.
    [[nodiscard]] bool perform(std::string_view name, const Sender& sender = nullptr);

    // None when the object is not (or no longer) in shared ownership, or is not a T.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::dynamic_pointer_cast<const T>(weak_from_this().lock());
    }
    template <class T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }

  protected:
    // Runs once, right after construction by make(). Overrides call the base first.
    virtual void postInit() {}

  private:
    friend struct detail::MakeAccess;
    std::map<std::string, Action, std::less<>> actions_;
};

namespace detail {
// Runs for every object make() built, after its postInit: the appearance registry styles new views here.
inline void (*afterMake)(Object& object) = nullptr;

struct MakeAccess {
    static void finish(Object& object) {
        object.postInit();
        if (afterMake) afterMake(object);
    }
};
}  // namespace detail

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Object, T>) detail::MakeAccess::finish(*object);
    return object;
}

template <class T>
void Object::registerAction(std::string name, void (T::*method)(const Sender&)) {
    registerAction(std::move(name), [this, method](const Sender& sender) {
        // The closure lives inside this object, so `this` outlives it.
        if (auto* self = dynamic_cast<T*>(this)) (self->*method)(sender);
    });
}

}  // namespace kit
