/*
 * Reads and replaces one JSON file so that a crash leaves either the old content or the new.
 * write() fills a ".new" file, flushes it, renames it over the old one and then syncs the folder;
 * read() passes whatever it cannot use to setAside(). Flush and rename go through a replaceable
 * pair of functions shared by the whole process. The temporary name is fixed, so writes to one
 * path must not overlap; the stores call write() under their own lock.
 */
#include "StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>

namespace demo_shop {

namespace {

// write() may take fewer bytes than offered, so the loop goes on from where it stopped. A signal
// before any byte was written is no failure.
bool writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// So the rename itself survives a crash of the machine.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced by now, so a folder that cannot be opened is not reported as a
    // failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Names tried for a copy set aside before giving up.
constexpr int kAsideNames = 1000;

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the check and the rename are two steps, which is as good as it gets.
    std::error_code failed;
    // symlink_status() does not follow links, so even a dangling link counts as a taken name.
    // EEXIST is what renameat2() would report, and setAside() goes by it to try the next name.
    if (std::filesystem::symlink_status(to, failed).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::mutex stepsMutex;

StateFile::Steps& currentSteps() {
    static StateFile::Steps steps = StateFile::systemSteps();
    return steps;
}

// Hands out a copy, so the lock is not held while a slow flush or rename runs.
StateFile::Steps steps() {
    std::lock_guard lock(stepsMutex);
    return currentSteps();
}

}  // namespace

StateFile::Steps StateFile::systemSteps() {
    return {[](int fd) { return ::fsync(fd) == 0; },
            [](const std::filesystem::path& from, const std::filesystem::path& to, Replace replace) {
                if (replace == Replace::Never) return renameWithoutReplacing(from, to);
                return ::rename(from.c_str(), to.c_str()) == 0;
            }};
}

void StateFile::setSteps(Steps replacement) {
    std::lock_guard lock(stepsMutex);
    currentSteps() = std::move(replacement);
}

StateFile::StateFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<Json> StateFile::read() const {
    if (!keeps()) return std::nullopt;
    // Non-blocking, so a FIFO put in its place cannot hold the start up; a link is refused.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal first start and gets no warning; other failures, such as a
        // link in its place, do.
        if (errno != ENOENT) setAside(std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    // The open descriptor is examined, not the path, so the file checked is the file read. The
    // flag also turns false on a read error, which ends the loop.
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    for (ssize_t got; regular && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) regular = false;
        if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!regular) {
        setAside("not a regular file");
        return std::nullopt;
    }
    // With exceptions off, bad text gives a discarded value. An empty file counts as bad text too.
    Json value = Json::parse(bytes, nullptr, false);
    if (value.is_discarded()) {
        setAside("not JSON");
        return std::nullopt;
    }
    return value;
}

void StateFile::setAside(const std::string& why) const {
    const Steps step = steps();
    std::filesystem::path aside;
    bool moved = false;
    for (int n = 1; n <= kAsideNames && !moved; ++n) {
        aside = path_;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        moved = step.rename(path_, aside, Replace::Never);
        // Only a taken name is worth another try; a different error would meet the next name as
        // well.
        if (!moved && errno != EEXIST && errno != ENOTEMPTY) break;
    }
    // Taken before the output below, which could change errno.
    const std::string failure = moved ? std::string() : std::strerror(errno);
    std::cerr << "demo-shop: " << path_.string() << " cannot be read (" << why << "); "
              << (moved ? "moved to " + aside.string()
                        : "it cannot be moved to " + aside.string() + " (" + failure + ")")
              << ", starting from the sample data\n";
}

bool StateFile::write(const Json& value) const {
    if (!keeps()) return true;
    std::filesystem::path temporary = path_;
    temporary += ".new";
    // Bytes that are not valid UTF-8 are replaced; by default dump() would throw on them.
    const std::string bytes = value.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const Steps step = steps();
    bool written = fd >= 0 && writeAll(fd, bytes) && step.flush(fd);
    // close() stands first so that it runs even after a failed write, and its own failure counts
    // too.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    written = written && step.rename(temporary, path_, Replace::Allowed);
    if (!written) {
        std::cerr << "demo-shop: cannot save " << path_.string() << ": " << std::strerror(errno) << "\n";
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path_.parent_path());
    return true;
}

}  // namespace demo_shop
