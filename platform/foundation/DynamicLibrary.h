#pragma once

#include <dlfcn.h>

namespace kit {

// Looks a function or a variable up in a library opened with dlopen, typed as its declaration's pointer;
// false when the library lacks it.
template <class Pointer>
bool findSymbol(void* handle, const char* name, Pointer& into) {
    into = reinterpret_cast<Pointer>(::dlsym(handle, name));
    return into != nullptr;
}

}  // namespace kit
