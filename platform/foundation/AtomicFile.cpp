/*
 * Replaces, reads and moves aside whole files so that a reader finds either the old contents or
 * the new, not a half-written mix. A write fills a locked temporary file beside the target,
 * flushes it, renames it over the target and then syncs the folder. Writes and reads both begin by
 * clearing temporary files that killed writers left for the same path. Flush and rename go through
 * one shared, replaceable set of steps, and the public methods turn exceptions into an ordinary
 * failure result.
 */
#include "foundation/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

// The outer initialiser runs once, so the reset that puts the system steps back is registered a
// single time, on first use.
AtomicFile::Steps& steps() {
    static AtomicFile::Steps& current = []() -> AtomicFile::Steps& {
        static AtomicFile::Steps made = AtomicFile::systemSteps();
        testing::registerReset("foundation.AtomicFile", [] { made = AtomicFile::systemSteps(); });
        return made;
    }();
    return current;
}

// One write call may take fewer bytes than asked: if 4,096 of 10,000 go out, the loop continues
// with the other 5,904. An interrupted call is retried.
bool writeAll(int fd, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// "data/a.json" gives "data", "a.json" gives "." and "/a.json" gives "/", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& path) {
    // By now the rename has taken effect, so a failure here doesn't change what the caller is
    // told.
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Looks at the entry itself, so a link whose target is gone still counts as a taken name.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // what mkostemp puts in place of "XXXXXX"

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<name>.tmp-" and six letters or digits: a temporary file of our own write for this file.
bool isTempOf(std::string_view entry, const std::string& name) {
    // For "a.json" the entry must be 6 + 5 + 6 = 17 characters, as in "a.json.tmp-Ab12Cd". The
    // check also keeps the substr calls below in range.
    if (entry.size() != name.size() + kTempMark.size() + kTempSuffixLength) return false;
    if (!entry.starts_with(name) || entry.substr(name.size(), kTempMark.size()) != kTempMark) return false;
    for (char c : entry.substr(name.size() + kTempMark.size())) {
        // isalnum is undefined for negative values, which a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A writer holds a lock on its temporary file while it fills it, so one we can lock was left by a writer
// that was killed, and another process's write in progress is kept.
void removeIfStale(const std::string& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info;
    // LOCK_NB makes a held lock fail at once instead of waiting for the writer. Closing the
    // descriptor drops the lock taken here.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(temp.c_str());
    }
    ::close(fd);
}

void removeStaleTemps(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string name = nameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    // Names are gathered first and removed after the folder is closed, so the listing doesn't
    // change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTempOf(entry->d_name, name)) stale.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(dir);
    for (const auto& temp : stale) removeIfStale(temp);
}

bool writeImpl(const std::string& path, std::string_view bytes) {
    removeStaleTemps(path);
    // The temporary file sits in the target's folder because a rename can't cross file systems.
    std::string temp = path + std::string(kTempMark) + "XXXXXX";
    // mkostemp overwrites the X's in place, so it needs a writable buffer ending in a null.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // made 0600
    if (fd < 0) return false;
    temp = name.data();
    const auto& step = steps();
    // The order matters: the lock comes before any bytes, and the flush before the rename, so the
    // final name isn't given to data that hasn't been flushed.
    const bool done =
        ::flock(fd, LOCK_EX) == 0 && ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && step.flush(fd);
    // Closed even when a step failed, and its result counts because some file systems report a
    // write error only here.
    const bool closed = ::close(fd) == 0;
    if (!done || !closed || !step.rename(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

// Closes the file on every way out of the read, including an exception while the string grows.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<std::string> readImpl(const std::string& path) {
    removeStaleTemps(path);
    // Not following a link and not waiting for a FIFO's writer; anything but a regular file is refused.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    const int fd = file.fd;
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file examined is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // Zero means the end of the file, so an empty file gives an empty string while a failure
        // gives nullopt.
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<std::string> quarantineImpl(const std::string& path) {
    if (!exists(path)) return std::nullopt;
    const auto stamp = static_cast<std::int64_t>(std::floor(RunLoop::main().wallNow()));
    // At 1700.9 seconds "a.json" becomes "a.json.corrupt-1700"; if that is taken, "-1" is added,
    // then "-2".
    const std::string base = path + ".corrupt-" + std::to_string(stamp);
    std::string target = base;
    // An earlier file moved aside in the same second must not be overwritten.
    for (int n = 1; exists(target); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) return std::nullopt;
    syncFolder(path);
    return target;
}

}  // namespace

AtomicFile::Steps AtomicFile::systemSteps() {
    return {[](int fd) { return ::fsync(fd) == 0; },
            [](const std::string& from, const std::string& to) {
                return ::rename(from.c_str(), to.c_str()) == 0;
            }};
}

// Affects later writes only; moving a file aside calls the system rename directly.
void AtomicFile::setSteps(Steps replacement) {
    steps() = std::move(replacement);
}

bool AtomicFile::write(const std::string& path, std::string_view bytes) {
    try {
        return writeImpl(path, bytes);
    } catch (...) {  // out of memory while building a name
        return false;
    }
}

// A missing file, something other than a regular file and a failed read all give nullopt.
std::optional<std::string> AtomicFile::read(const std::string& path) {
    try {
        return readImpl(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> AtomicFile::quarantine(const std::string& path) {
    try {
        return quarantineImpl(path);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace kit
