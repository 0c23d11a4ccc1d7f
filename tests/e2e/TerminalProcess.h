#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program run on a pseudo-terminal of 120 × 40, as a person starts it in a terminal window: its standard
// input, output and error are the terminal, and a typed Ctrl-C reaches its foreground process group as
// SIGINT. Every read has a real-time bound; a program still running when the object goes is stopped.
class TerminalProcess {
  public:
    // `argv[0]` is a path; `environment` adds "NAME=value" entries; `folder` is the working folder (empty:
    // this one). None when the terminal cannot be made.
    static std::unique_ptr<TerminalProcess> spawn(const std::vector<std::string>& argv,
                                                  const std::vector<std::string>& environment = {},
                                                  const std::string& folder = {});
    ~TerminalProcess();
    TerminalProcess(const TerminalProcess&) = delete;
    TerminalProcess& operator=(const TerminalProcess&) = delete;

    // Reads until the output after the last match holds `text`; false when the bound passes first.
    bool waitFor(const std::string& text, std::chrono::milliseconds bound);
    // Types the bytes on the terminal ("\x03" is Ctrl-C), reading what the program shows meanwhile.
    void type(const std::string& bytes);
    // Reads to the end and gives the exit status (128 + the signal that ended it); none past the bound.
    std::optional<int> finish(std::chrono::milliseconds bound);
    // Sends the signal to the program itself.
    void signal(int number);
    // The terminal's mode as the program set it, also after it ended; none when it cannot be read.
    std::optional<termios> mode() const;
    // The process started (the first of argv, after any exec of its own).
    pid_t pid() const { return pid_; }
    // Everything the terminal showed; the terminal turns each line break into "\r\n".
    const std::string& output() const { return output_; }

  private:
    TerminalProcess(pid_t pid, int master) : pid_(pid), master_(master) {}
    // False when the bound passed or the terminal closed.
    bool readSome(std::chrono::steady_clock::time_point deadline);
    // One read of what is there; false when the terminal closed.
    bool readAvailable();

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::size_t searchFrom_ = 0;
    bool exited_ = false;
    bool closed_ = false;  // every holder of the other end closed it; kept open to read the mode
};

}  // namespace e2e
