/*
 * Turns nibs into views, and names the expected type when one cannot be loaded. loadOwnedNib
 * reports failure to its caller, whereas failLoadNib ends the program.
 */
#include "ui/BundleExt.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/Console.h"

namespace app::BundleExt {

namespace {

// "app::LotteryRowView" -> "LotteryRowView", as the type describes itself.
std::string typeName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A failed demangle falls back to the raw type name.
    std::string name = status == 0 && text ? text : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy; freeing
    // null is harmless.
    std::free(text);
    const auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace

void failLoadNib(const std::type_info& expected) {
    kit::Console::print("Could not load view with type " + typeName(expected));
    std::abort();
}

bool loadOwnedNib(kit::UIView& owner, const std::string& name) {
    auto objects = kit::UINib(name).instantiate(owner.sharedAs<kit::Object>());
    auto content = objects.empty() ? nullptr : std::dynamic_pointer_cast<kit::UIView>(objects.front());
    // Nothing has been added to the owner at this point.
    if (!content) return false;
    content->setFrame(owner.bounds());
    // The frame above is set once; flexible width and height keep it filling the owner on later
    // resizes.
    content->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                                 kit::UIViewAutoresizing::flexibleHeight);
    owner.addSubview(content);
    return true;
}

}  // namespace app::BundleExt
