#include "host/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kit {

namespace {

constexpr int kAppend = O_WRONLY | O_APPEND | O_CLOEXEC;

// A new file of our own: owner-only from the start, since replies may hold customer data.
int createNew(const std::string& path) {
    return ::open(path.c_str(), kAppend | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

bool isRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

std::size_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Our own log in the data folder: a link or anything but a regular file planted there is refused, and the
// open does not wait on a FIFO.
int openInDataFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), kAppend | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    if (!isRegular(fd)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    // A log left earlier with looser rights is tightened: it is ours, and replies may hold customer data.
    ::fchmod(fd, 0600);
    return fd;
}

struct Opened {
    int fd = -1;
    bool regular = false;
};

// A path the user named: judged on the path itself, so a link to a regular file counts as a link.
Opened openNamed(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return {};
        if (const int fd = createNew(path); fd >= 0) return {fd, true};
        if (errno != EEXIST || ::lstat(path.c_str(), &info) != 0) return {};
    }
    if (!S_ISREG(info.st_mode)) return {::open(path.c_str(), kAppend), false};
    const int fd = ::open(path.c_str(), kAppend | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat opened {};
    // Swapped for something else between the look and the open: write to it, change nothing.
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == info.st_dev &&
                      opened.st_ino == info.st_ino;
    ::fcntl(fd, F_SETFL, O_APPEND);
    return {fd, same};
}

void writeAll(int fd, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, Place place, std::size_t limit) {
    Opened opened;
    if (place == Place::dataFolder) {
        opened = {openInDataFolder(path), true};
    } else {
        opened = openNamed(path);
    }
    if (opened.fd < 0) return nullptr;
    const std::size_t size = opened.regular ? sizeOf(opened.fd) : 0;
    return std::unique_ptr<LogFile>(new LogFile(path, opened.fd, opened.regular, size, limit));
}

LogFile::LogFile(std::string path, int fd, bool rotates, std::size_t size, std::size_t limit)
    : path_(std::move(path)), fd_(fd), rotates_(rotates), size_(size), limit_(limit) {}

LogFile::~LogFile() {
    if (fd_ >= 0) ::close(fd_);
}

void LogFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (rotates_ && size_ >= limit_ && atLineStart_) rotate();
        if (fd_ < 0) return;
        // Past the limit only the rest of the current line goes in before the file is moved aside.
        std::size_t take = bytes.size();
        if (size_ >= limit_) {
            const auto lineEnd = bytes.find('\n');
            if (lineEnd != std::string_view::npos) take = lineEnd + 1;
        }
        writeAll(fd_, bytes.substr(0, take));
        size_ += take;
        atLineStart_ = bytes[take - 1] == '\n';
        bytes.remove_prefix(take);
    }
}

bool LogFile::pathStillNamesOurFile() const {
    struct stat named {
    }, ours{};
    return ::lstat(path_.c_str(), &named) == 0 && S_ISREG(named.st_mode) && ::fstat(fd_, &ours) == 0 &&
           named.st_dev == ours.st_dev && named.st_ino == ours.st_ino;
}

void LogFile::rotate() {
    // Whatever took the path's place since the open is not ours to move or cut.
    if (!pathStillNamesOurFile()) {
        rotates_ = false;
        return;
    }
    const std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0) {
        // Cannot move it aside: start it over rather than grow without end.
        if (::ftruncate(fd_, 0) == 0) size_ = 0;
        return;
    }
    const int fresh = createNew(path_);
    if (fresh < 0) {
        // Someone made the path again at once: keep writing to the moved file rather than to theirs.
        rotates_ = false;
        return;
    }
    ::close(fd_);
    fd_ = fresh;
    size_ = 0;
}

}  // namespace kit
