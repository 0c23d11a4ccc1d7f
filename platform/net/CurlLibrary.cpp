/*
 * Defines libcurl's C functions in the program itself and forwards each call to the real library,
 * which is opened at run time. One table of function pointers is filled once, either by a
 * background thread or by the first forwarded call, whichever comes first; callers that arrive
 * meanwhile wait for it. The background path also makes libcurl's global set-up, the on-demand
 * path only fills the table. If the library or one of the functions is not found, the process ends
 * with status 127, so the forwarders need no null checks.
 */
#include "net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// The functions below take the names of libcurl's own, so the type-checking macros must not rewrite them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace kit {

namespace {

// The pointer types are taken from curl.h's own declarations, so the variadic functions stay
// variadic here. A further function needs three things: a field, a find() in load() and a
// forwarder below.
struct Functions {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_global_cleanup) globalCleanup = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_reset) easyReset = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_pause) easyPause = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_setopt) multiSetopt = nullptr;
    decltype(&::curl_multi_socket_action) multiSocketAction = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_assign) multiAssign = nullptr;
    decltype(&::curl_multi_strerror) multiStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_version_info) versionInfo = nullptr;
};

// Written only inside the `loading` once and read after it, so readers need no lock of their own.
Functions loaded;
std::once_flag loading;

// A run that ends while the library is still loading waits for it: exit handlers must not tear down what
// the loading thread is still setting up.
struct Loader {
    std::thread thread;
    ~Loader() {
        if (thread.joinable()) thread.join();
    }
} loader;

template <class Function>
void find(void* library, const char* name, Function& into) {
    // Looking the name up through the library's handle gives libcurl's function; the forwarder of
    // the same name in this program would call itself without end.
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (into) return;
    std::fprintf(stderr, "tulvenmark: libcurl has no %s\n", name);
    // _Exit runs no destructors or exit handlers. A normal exit from the loading thread would
    // reach ~Loader, which would then try to join the thread it runs on.
    std::_Exit(127);
}

// As the dynamic loader would have done at exec: a program that cannot have libcurl does not run on.
void load() {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, where they would share names
    // with the forwarders. The handle is not closed, as the table points into the library for the
    // rest of the run.
    void* library = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "tulvenmark: cannot load libcurl: %s\n", ::dlerror());
        std::_Exit(127);
    }
    Functions& f = loaded;
    find(library, "curl_global_init", f.globalInit);
    find(library, "curl_global_cleanup", f.globalCleanup);
    find(library, "curl_easy_init", f.easyInit);
    find(library, "curl_easy_cleanup", f.easyCleanup);
    find(library, "curl_easy_reset", f.easyReset);
    find(library, "curl_easy_setopt", f.easySetopt);
    find(library, "curl_easy_getinfo", f.easyGetinfo);
    find(library, "curl_easy_perform", f.easyPerform);
    find(library, "curl_easy_pause", f.easyPause);
    find(library, "curl_easy_strerror", f.easyStrerror);
    find(library, "curl_multi_init", f.multiInit);
    find(library, "curl_multi_cleanup", f.multiCleanup);
    find(library, "curl_multi_add_handle", f.multiAddHandle);
    find(library, "curl_multi_remove_handle", f.multiRemoveHandle);
    find(library, "curl_multi_setopt", f.multiSetopt);
    find(library, "curl_multi_socket_action", f.multiSocketAction);
    find(library, "curl_multi_info_read", f.multiInfoRead);
    find(library, "curl_multi_assign", f.multiAssign);
    find(library, "curl_multi_strerror", f.multiStrerror);
    find(library, "curl_slist_append", f.slistAppend);
    find(library, "curl_slist_free_all", f.slistFreeAll);
    find(library, "curl_version_info", f.versionInfo);
}

// Every forwarder goes through here. The first call may block while the library loads, or while
// the background thread finishes both loading and global set-up; later calls only check the flag.
const Functions& curl() {
    std::call_once(loading, load);
    return loaded;
}

// An option's number tells the type of its one argument.
template <class Setter, class Handle, class Option>
auto setWith(Setter set, Handle handle, Option option, va_list arguments) {
    // libcurl numbers its options in ranges by argument type, for easy and multi handles alike:
    // CURLOPT_TIMEOUT is 13 and is read as long, CURLOPT_INFILESIZE_LARGE is 30115 and is read as
    // curl_off_t, CURLOPT_URL is 10002 and is read as a pointer. The type must match what the
    // caller passed, since a variadic call converts nothing.
    const long kind = static_cast<long>(option);
    if (kind < CURLOPTTYPE_OBJECTPOINT) return set(handle, option, va_arg(arguments, long));
    if (kind >= CURLOPTTYPE_OFF_T && kind < CURLOPTTYPE_BLOB)
        return set(handle, option, va_arg(arguments, curl_off_t));
    // Takes object and function pointers as well as blobs; a function pointer passes through void*
    // unchanged on platforms that have dlsym.
    return set(handle, option, va_arg(arguments, void*));
}

}  // namespace

// Belongs before the first curl call: once a forwarder has used up the flag, the block below is
// skipped, global set-up included.
void CurlLibrary::loadInBackground() {
    // The global set-up is made inside the same once, so no curl call runs beside it, and the first
    // request finds it done; it lasts the whole run.
    if (loader.thread.joinable()) return;
    // The set-up is called through the table, because curl_global_init would enter call_once again
    // on the flag this thread is holding and never return.
    loader.thread = std::thread([] {
        std::call_once(loading, [] {
            load();
            loaded.globalInit(CURL_GLOBAL_DEFAULT);
        });
    });
}

// Returns at once when no background load was started, without loading anything. After the join
// the thread is no longer joinable, so ~Loader has nothing left to wait for.
void CurlLibrary::awaitLoad() {
    if (loader.thread.joinable()) loader.thread.join();
}

}  // namespace kit

using kit::curl;

// The option before "..." is an enumeration, as libcurl declares it and reads it in its own definitions.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

// C linkage gives these definitions the very symbols that code compiled against curl.h refers to,
// so callers need no change.
CURLcode curl_global_init(long flags) {
    return curl().globalInit(flags);
}

void curl_global_cleanup(void) {
    curl().globalCleanup();
}

CURL* curl_easy_init(void) {
    return curl().easyInit();
}

void curl_easy_cleanup(CURL* easy) {
    curl().easyCleanup(easy);
}

void curl_easy_reset(CURL* easy) {
    curl().easyReset(easy);
}

CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    va_list arguments;
    va_start(arguments, option);
    const CURLcode result = kit::setWith(curl().easySetopt, easy, option, arguments);
    // setWith has read from the list, which leaves it unusable here except for va_end.
    va_end(arguments);
    return result;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    va_list arguments;
    va_start(arguments, info);
    // Whatever the info asked for, the argument is a pointer to where the result goes, so no
    // choice by number is needed as in setWith.
    void* into = va_arg(arguments, void*);
    va_end(arguments);
    return curl().easyGetinfo(easy, info, into);
}

CURLcode curl_easy_perform(CURL* easy) {
    return curl().easyPerform(easy);
}

CURLcode curl_easy_pause(CURL* easy, int bitmask) {
    return curl().easyPause(easy, bitmask);
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().easyStrerror(code);
}

CURLM* curl_multi_init(void) {
    return curl().multiInit();
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return curl().multiCleanup(multi);
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    return curl().multiAddHandle(multi, easy);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    return curl().multiRemoveHandle(multi, easy);
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    va_list arguments;
    va_start(arguments, option);
    const CURLMcode result = kit::setWith(curl().multiSetopt, multi, option, arguments);
    va_end(arguments);
    return result;
}

CURLMcode curl_multi_socket_action(CURLM* multi, curl_socket_t socket, int events, int* running) {
    return curl().multiSocketAction(multi, socket, events, running);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return curl().multiInfoRead(multi, left);
}

CURLMcode curl_multi_assign(CURLM* multi, curl_socket_t socket, void* data) {
    return curl().multiAssign(multi, socket, data);
}

const char* curl_multi_strerror(CURLMcode code) {
    return curl().multiStrerror(code);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().slistAppend(list, text);
}

void curl_slist_free_all(curl_slist* list) {
    curl().slistFreeAll(list);
}

// Even a version query loads the library if nothing has yet.
curl_version_info_data* curl_version_info(CURLversion version) {
    return curl().versionInfo(version);
}

}  // extern "C"
