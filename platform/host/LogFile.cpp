#include "host/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kit {

namespace {

int openForAppend(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A file made earlier with looser rights is tightened: replies may hold customer data.
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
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

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::size_t limit) {
    const int fd = openForAppend(path);
    if (fd < 0) return nullptr;
    struct stat info {};
    std::size_t size = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return std::unique_ptr<LogFile>(new LogFile(path, fd, size, limit));
}

LogFile::LogFile(std::string path, int fd, std::size_t size, std::size_t limit)
    : path_(std::move(path)), fd_(fd), size_(size), limit_(limit) {}

LogFile::~LogFile() {
    if (fd_ >= 0) ::close(fd_);
}

void LogFile::write(std::string_view line) {
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    append(whole);
}

void LogFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (size_ >= limit_ && atLineStart_) rotate();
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

void LogFile::rotate() {
    const std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0) {
        // Cannot move it aside: start it over rather than grow without end.
        if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0) return;
        size_ = 0;
        return;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = openForAppend(path_);
    size_ = 0;
}

}  // namespace kit
