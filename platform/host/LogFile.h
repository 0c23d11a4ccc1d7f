#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The console log in a file, appended line by line. A regular file is moved to "<path>.1" (replacing the
// one before) once it grows past the limit, so a long session never fills the disk; the new file gets the
// old one's mode, and its owner where the program may give it. Anything else a path may name (a device, a
// FIFO, a terminal, a link such as /proc/self/fd/1) is only written to: its kind, mode, owner and name are
// never changed. No open waits for a FIFO's reader, and a reader that goes away ends no program.
class LogFile {
  public:
    static constexpr std::size_t kDefaultLimit = 4u * 1024 * 1024;

    // The data folder's own log is owner-only and a regular file there: a link, FIFO or device planted in
    // its place is moved aside (as an unreadable stored file is) and a file of our own made. A file named
    // on the command line keeps its mode, and one made for it is owner-only from the start.
    enum class Place { dataFolder, named };

    // Why an open gave none.
    enum class Refusal { cannotWrite, fifoWithoutReader };

    // None when the file cannot be opened for writing; then `refusal`, when given, says why.
    static std::unique_ptr<LogFile> open(const std::string& path, Place place,
                                         std::size_t limit = kDefaultLimit, Refusal* refusal = nullptr);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Writes bytes as they are: a piece of a long entry, or whole lines. The file is moved aside only
    // where a line ends, so no line is split over two files; a failed write is dropped, as a full terminal
    // would drop it.
    void append(std::string_view bytes);
    const std::string& path() const { return path_; }
    // Where what was planted at the data folder's log path went; none when nothing was moved.
    const std::optional<std::string>& setAside() const { return setAside_; }

  private:
    LogFile(std::string path, int fd, bool rotates, std::optional<std::string> setAside, std::size_t limit);
    void rotate();
    bool pathStillNamesOurFile() const;

    std::string path_;
    int fd_ = -1;
    bool rotates_ = false;
    bool mayBreak_ = false;  // a pipe or socket, whose reader may go away
    std::size_t size_ = 0;
    std::size_t limit_ = 0;
    bool atLineStart_ = true;
    std::optional<std::string> setAside_;
};

}  // namespace kit
