#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "uikit/UINib.h"
#include "uikit/UIView.h"

// What the app adds to the bundle: loading a view of a known type from a nib.
namespace app::BundleExt {

// Stops the program: a nib that does not give the expected type is a fault of the app's resources.
[[noreturn]] void failLoadNib(const std::type_info& expected);

// The nib's first top-level object as a T; stops the program with "Could not load view with type " and
// the type's name when the nib is missing or its first object is something else.
template <class T>
std::shared_ptr<T> loadNib(const std::string& name) {
    if (!kit::UINib::exists(name)) failLoadNib(typeid(T));
    const auto objects = kit::UINib(name).instantiate();
    std::shared_ptr<T> view = objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
    if (!view) failLoadNib(typeid(T));
    return view;
}

// A nib-backed view's own contents: the nib with `owner` as its owner, whose first top-level view is sized to
// the owner's bounds, follows them and is added. False when the nib gives no view.
bool loadOwnedNib(kit::UIView& owner, const std::string& name);

}  // namespace app::BundleExt
