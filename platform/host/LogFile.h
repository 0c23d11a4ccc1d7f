#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

// The console log in a file: owner-only (0600), appended line by line, and moved to "<path>.1" (replacing
// the one before) once it grows past the limit, so a long session never fills the disk.
class LogFile {
  public:
    static constexpr std::size_t kDefaultLimit = 4u * 1024 * 1024;

    // None when the file cannot be opened for writing.
    static std::unique_ptr<LogFile> open(const std::string& path, std::size_t limit = kDefaultLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Writes the line and a line break; a failed write is dropped, as a full terminal would drop it.
    void write(std::string_view line);
    // Writes bytes as they are: a piece of a long entry, or whole lines. The file is moved aside only
    // where a line ends, so no line is split over two files.
    void append(std::string_view bytes);
    const std::string& path() const { return path_; }

  private:
    LogFile(std::string path, int fd, std::size_t size, std::size_t limit);
    void rotate();

    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t limit_ = 0;
    bool atLineStart_ = true;
};

}  // namespace kit
