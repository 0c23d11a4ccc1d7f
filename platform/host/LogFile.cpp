#include "host/LogFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "foundation/AtomicFile.h"

namespace kit {

namespace {

struct Opened {
    int fd = -1;
    bool regular = false;
    std::optional<std::string> setAside;
    LogFile::Refusal refusal = LogFile::Refusal::cannotWrite;
};

constexpr int kAppend = O_WRONLY | O_APPEND | O_CLOEXEC;

// A new file of our own: owner-only from the start, since replies may hold customer data.
int createNew(const std::string& path) {
    return ::open(path.c_str(), kAppend | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

bool isRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool mayBreak(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

std::size_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Opened without waiting (a FIFO without a reader fails at once), then written to as a file or terminal
// is: a slow reader slows the writer rather than losing lines.
int openWithoutWaiting(const std::string& path, int flags, mode_t mode = 0) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK, mode);
    if (fd >= 0) ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
}

// Our own log in the data folder. A link, FIFO or device planted there is moved aside without being
// opened (opening a device may do something), and a file of our own is made in its place; a folder is
// refused, since it may hold anything.
Opened openInDataFolder(const std::string& path) {
    Opened opened;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        opened.setAside = AtomicFile::quarantine(path);
        if (!opened.setAside) return opened;
    }
    const int fd = openWithoutWaiting(path, kAppend | O_CREAT | O_NOFOLLOW, 0600);
    if (fd < 0) return opened;
    // Planted again since it was moved: refused rather than written to.
    if (!isRegular(fd)) {
        ::close(fd);
        return opened;
    }
    // A log left earlier with looser rights is tightened: it is ours, and replies may hold customer data.
    ::fchmod(fd, 0600);
    opened.fd = fd;
    opened.regular = true;
    return opened;
}

bool isFifo(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A path the user named: judged on the path itself, so a link to a regular file counts as a link.
Opened openNamed(const std::string& path) {
    Opened opened;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return opened;
        if (const int fd = createNew(path); fd >= 0) {
            opened.fd = fd;
            opened.regular = true;
            return opened;
        }
        if (errno != EEXIST || ::lstat(path.c_str(), &info) != 0) return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.fd = openWithoutWaiting(path, kAppend);
        if (opened.fd < 0 && errno == ENXIO && isFifo(path))
            opened.refusal = LogFile::Refusal::fifoWithoutReader;
        return opened;
    }
    const int fd = openWithoutWaiting(path, kAppend | O_NOFOLLOW);
    if (fd < 0) return opened;
    struct stat now {};
    // Swapped for something else between the look and the open: write to it, change nothing.
    opened.fd = fd;
    opened.regular = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == info.st_dev &&
                     now.st_ino == info.st_ino;
    return opened;
}

// While it is alive, a write to a pipe whose reader went away fails with EPIPE instead of raising SIGPIPE,
// which would end the program. Only the calling thread's mask changes, and only for the write.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld() {
        // Take back only the signal a write of ours raised.
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{};
            while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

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

// The file that replaces a moved log reads as the old one did: same mode, and the same owner and group
// where the program may give them. Group rights go only to the old group, never to another one.
void takeOwnerAndMode(int fresh, const struct stat& old) {
    if (::fchown(fresh, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fresh, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    mode_t mode = old.st_mode & 0777;
    if (::fstat(fresh, &now) != 0 || now.st_gid != old.st_gid) mode &= ~static_cast<mode_t>(070);
    ::fchmod(fresh, mode);
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, Place place, std::size_t limit,
                                       Refusal* refusal) {
    Opened opened = place == Place::dataFolder ? openInDataFolder(path) : openNamed(path);
    if (opened.fd < 0) {
        if (refusal) *refusal = opened.refusal;
        return nullptr;
    }
    return std::unique_ptr<LogFile>(
        new LogFile(path, opened.fd, opened.regular, std::move(opened.setAside), limit));
}

LogFile::LogFile(std::string path, int fd, bool rotates, std::optional<std::string> setAside,
                 std::size_t limit)
    : path_(std::move(path)),
      fd_(fd),
      rotates_(rotates),
      mayBreak_(mayBreak(fd)),
      size_(rotates ? sizeOf(fd) : 0),
      limit_(limit),
      setAside_(std::move(setAside)) {}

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
        if (mayBreak_) {
            PipeSignalHeld held;
            writeAll(fd_, bytes.substr(0, take));
        } else {
            writeAll(fd_, bytes.substr(0, take));
        }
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
    struct stat old {};
    if (::fstat(fd_, &old) != 0) {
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
    takeOwnerAndMode(fresh, old);
    ::close(fd_);
    fd_ = fresh;
    size_ = 0;
}

}  // namespace kit
