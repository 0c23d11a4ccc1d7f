#include "foundation/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "foundation/Testing.h"

namespace kit {

namespace {

constexpr const char* kAppFolder = "tulvenmark";

struct State {
    std::mutex mutex;
    std::string override;
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        testing::registerReset("foundation.DataDir", [] { DataDir::setPath({}); });
        return made;
    }();
    return instance;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string environmentFolder() {
    // The base directory rules: an empty or relative value does not count.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/" + kAppFolder;
    }
    return homeFolder() + "/.local/share/" + kAppFolder;
}

// Like `mkdir -p`: every folder made here is owner-only; folders that exist keep their mode.
void makeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) == 0) {
            ::chmod(prefix.c_str(), 0700);  // a strict umask must not leave the owner locked out
        }
    }
}

}  // namespace

std::string DataDir::path() {
    std::string dir;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        dir = s.override;
    }
    if (dir.empty()) dir = environmentFolder();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    makeFolders(dir);
    return dir;
}

void DataDir::setPath(std::string dir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.override = std::move(dir);
}

}  // namespace kit
