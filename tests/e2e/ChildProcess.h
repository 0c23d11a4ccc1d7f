#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program the test runs, with its standard output (and standard error unless it goes to a file) read
// through pipes. Standard input is /dev/null, or a pipe the test writes. Every read has a real-time bound;
// a child still running when the object goes is stopped with SIGTERM, then SIGKILL.
class ChildProcess {
  public:
    enum class Input { none, pipe };

    struct Finished {
        int status = -1;  // the exit status, or 128 + the signal that ended it
        std::string out;
        std::string err;
    };

    // None when the program cannot be started. With `errorFile`, standard error goes there instead.
    static std::unique_ptr<ChildProcess> spawn(const std::vector<std::string>& argv,
                                               const std::string& errorFile = {}, Input input = Input::none);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output, without its line break; none at its end or when the bound passes.
    std::optional<std::string> readLine(std::chrono::milliseconds bound);
    // Writes to the child's standard input (Input::pipe); false once the child no longer reads it.
    bool write(const std::string& text);
    // Reads both streams to their end and waits for the exit; standard input is closed first. None when the
    // bound passes: the child is killed then.
    std::optional<Finished> finish(std::chrono::milliseconds bound);
    // Sends the signal to the child now, as a crash or the system's own kill would end it.
    void signal(int number);

  private:
    ChildProcess(pid_t pid, int in, int out, int err);
    // Reads what is there within the bound; false when the bound passed first.
    bool readSome(std::chrono::steady_clock::time_point deadline);
    // Waits for the exit until the deadline; false when it did not come.
    bool awaitExit(std::chrono::steady_clock::time_point deadline);
    void stop();

    pid_t pid_ = -1;
    int exitFd_ = -1;  // readable once the child has ended; -1 where the kernel offers none
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    std::size_t lineStart_ = 0;
    bool exited_ = false;
    int status_ = -1;
};

// Starts a server that prints "listening on 127.0.0.1:PORT" once it accepts connections (the demo shop) into
// `child`; gives the port, or -1 when it did not start within the bound.
int startListening(std::unique_ptr<ChildProcess>& child, const std::vector<std::string>& argv,
                   const std::string& errorFile);

}  // namespace e2e
