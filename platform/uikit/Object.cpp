#include "uikit/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace kit {

namespace {

std::string demangled(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : mangled;
    std::free(text);
    return name;
}

// Drops the namespaces in front of the outermost name: "kit::UIView" -> "UIView".
std::string unqualified(const std::string& name) {
    std::size_t end = name.find('<');
    std::size_t cut = name.rfind("::", end);
    if (cut == std::string::npos) return name;
    return name.substr(cut + 2);
}

}  // namespace

std::string Object::className() const {
    return unqualified(demangled(typeid(*this).name()));
}

void Object::registerAction(std::string name, Action action) {
    actions_[std::move(name)] = std::move(action);
}

bool Object::respondsTo(std::string_view name) const {
    return actions_.find(name) != actions_.end();
}

bool Object::perform(std::string_view name, const Sender& sender) {
    auto it = actions_.find(name);
    if (it == actions_.end() || !it->second) return false;
    // The object stays alive, and the action intact, even if the action drops the last owner or replaces
    // itself.
    auto keep = weak_from_this().lock();
    Action action = it->second;
    action(sender);
    return true;
}

}  // namespace kit
