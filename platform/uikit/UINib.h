#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/Object.h"

namespace kit {

// What a nib holds: a maker of its top-level objects with their attributes, and a connector of outlets and
// actions (the owner's among them), run after the appearance proxies styled the new objects.
struct NibContents {
    using Objects = std::vector<std::shared_ptr<Object>>;
    std::function<Objects(const std::shared_ptr<Object>& owner)> build;
    std::function<void(const std::shared_ptr<Object>& owner, const Objects& objects)> connect;
};

// A nib by name, from the registry that each screen or cell file fills at start.
class UINib : public Object {
  public:
    explicit UINib(std::string name);

    const std::string& name() const { return name_; }
    // The top-level objects, connected to the owner, with awakeFromNib() run on every view in them. An
    // unknown nib fails loudly under strict lookups (tests) and gives nothing in the program.
    NibContents::Objects instantiate(const std::shared_ptr<Object>& owner = nullptr) const;

    // The first top-level object, when it is a T.
    template <class T>
    static std::shared_ptr<T> loadNib(const std::string& name,
                                      const std::shared_ptr<Object>& owner = nullptr) {
        auto objects = UINib(name).instantiate(owner);
        return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
    }

    // The first top-level object that is a T, from a fresh instance of this nib (cell factories use it).
    template <class T>
    std::shared_ptr<T> firstInstance() const {
        for (auto& object : instantiate()) {
            if (auto found = std::dynamic_pointer_cast<T>(object)) return found;
        }
        return nullptr;
    }

    // A second registration of a name throws std::logic_error, so a clash fails at start.
    static void registerNib(const std::string& name, NibContents contents);
    static bool exists(const std::string& name);

  private:
    std::string name_;
};

}  // namespace kit
