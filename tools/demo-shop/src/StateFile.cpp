#include "StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace demo_shop {

namespace {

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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StateFile::StateFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<Json> StateFile::read() const {
    if (!keeps()) return std::nullopt;
    // Non-blocking, so a FIFO put in its place cannot hold the start up; a link is refused.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) setAside(std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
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
    Json value = Json::parse(bytes, nullptr, false);
    if (value.is_discarded()) {
        setAside("not JSON");
        return std::nullopt;
    }
    return value;
}

void StateFile::setAside(const std::string& why) const {
    std::filesystem::path aside = path_;
    aside += ".unreadable";
    std::error_code failed;
    std::filesystem::rename(path_, aside, failed);
    std::cerr << "demo-shop: " << path_.string() << " cannot be read (" << why << "); "
              << (failed ? "it cannot be moved to " + aside.string() + " (" + failed.message() + ")"
                         : "moved to " + aside.string())
              << ", starting from the sample data\n";
}

bool StateFile::write(const Json& value) const {
    if (!keeps()) return true;
    std::filesystem::path temporary = path_;
    temporary += ".new";
    const std::string bytes = value.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) written = ::close(fd) == 0 && written;
    written = written && ::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!written) {
        std::cerr << "demo-shop: cannot save " << path_.string() << ": " << std::strerror(errno) << "\n";
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path_.parent_path());
    return true;
}

}  // namespace demo_shop
