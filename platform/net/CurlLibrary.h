#pragma once

namespace kit {

// libcurl and the two dozen libraries below it are loaded by the program itself rather than at exec, so
// the start of the first screen does not wait for them: the curl_* functions the platform calls are
// defined here and reach the library once it is loaded. Whoever calls one first waits for the load.
class CurlLibrary {
  public:
    // Starts loading (and curl_global_init) on a thread of its own; a curl call made meanwhile waits for
    // it. Called once at the program's start, after the malloc arenas are capped.
    static void loadInBackground();
    // Waits for a load started in the background; the program calls it before it returns from main.
    static void awaitLoad();
};

}  // namespace kit
