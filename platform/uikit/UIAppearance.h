#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "uikit/Object.h"

namespace kit {

// Looks shared by every new instance of a class. Each proxy keeps an ordered list of (key -> setter); setting
// a key again replaces its setter in place. An object gets the lists once, at the end of its construction by
// make(): the proxies of its classes in the order they were first asked for, then those restricted to a
// container whose scope is active. Objects that exist already are never restyled, and a value that code sets
// later wins.
class UIAppearance {
  public:
    using Setter = std::function<void(Object& object)>;

    // Styles one object now with every proxy that matches it and the containers active now.
    static void apply(Object& object);

    // While one lives, objects made get the proxies restricted to instances of `containerClass` too.
    class ContainerScope {
      public:
        explicit ContainerScope(std::string containerClass);
        ~ContainerScope();
        ContainerScope(const ContainerScope&) = delete;
        ContainerScope& operator=(const ContainerScope&) = delete;
    };

    // Scene and nib factories style the objects they make only after the scene's own attributes: while a
    // deferral lives, made objects are queued; applyQueued() styles them in the order they were made, and the
    // end of the deferral styles what is left.
    class Deferral {
      public:
        Deferral();
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;
        void applyQueued();
    };

    // The registry behind the typed proxies.
    static void set(std::type_index type, const std::string& container, std::function<bool(Object&)> matches,
                    std::string key, Setter setter);
    static void remove(std::type_index type, const std::string& container, const std::string& key);
    static std::vector<std::string> keys(std::type_index type, const std::string& container);
};

// The appearance of T (and its subclasses), optionally only inside a container class.
template <class T>
class UIAppearanceProxy {
  public:
    explicit UIAppearanceProxy(std::string container = {}) : container_(std::move(container)) {}

    UIAppearanceProxy& set(std::string key, std::function<void(T&)> setter) {
        UIAppearance::set(
            typeid(T), container_, [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; },
            std::move(key),
            [setter = std::move(setter)](Object& object) {
                if (auto* typed = dynamic_cast<T*>(&object)) setter(*typed);
            });
        return *this;
    }
    void remove(const std::string& key) { UIAppearance::remove(typeid(T), container_, key); }
    std::vector<std::string> keys() const { return UIAppearance::keys(typeid(T), container_); }

  private:
    std::string container_;
};

template <class T>
UIAppearanceProxy<T> appearance() {
    return UIAppearanceProxy<T>();
}

// `containerClass` is the unqualified class name of the container ("AlertSheetController").
template <class T>
UIAppearanceProxy<T> appearanceWhenContainedIn(std::string containerClass) {
    return UIAppearanceProxy<T>(std::move(containerClass));
}

}  // namespace kit
