/*
 * Runs a program on a pseudo-terminal and lets a test talk to it with deadlines. Spawning forks
 * the child and keeps the master end, through which all its output is gathered into one growing
 * buffer. Waiting for a text, typing and finishing all feed that buffer, and the wait moves a
 * search position past each match so the next wait sees only later output. Once the exit status
 * has been collected, no more signals are sent to the process id.
 */
#include "TerminalProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace e2e {

namespace {

// Turns a raw wait status into the number a shell would report: an exit code stays as it is, and
// death by SIGINT (2) gives 128 + 2 = 130.
int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

std::unique_ptr<TerminalProcess> TerminalProcess::spawn(const std::vector<std::string>& argv,
                                                        const std::vector<std::string>& environment,
                                                        const std::string& folder) {
    // Everything the child needs is made before the fork, so it only changes folder and executes.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> entries(environment.begin(), environment.end());
    entries.emplace_back("TERM=xterm");
    std::vector<char*> env;
    // These pointers lead into the strings of `entries`, so nothing may be added to that vector
    // from here until the exec.
    for (auto& entry : entries) env.push_back(entry.data());
    for (char** at = environ; *at; ++at) {
        if (std::string_view(*at).rfind("TERM=", 0) != 0) env.push_back(*at);
    }
    env.push_back(nullptr);
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 120;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return nullptr;
    if (pid == 0) {
        // `_exit` leaves without running the exit handlers or flushing the stdio buffers that the
        // fork copied from the parent.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execve(args[0], args.data(), env.data());
        ::_exit(127);
    }
    return std::unique_ptr<TerminalProcess>(new TerminalProcess(pid, master));
}

TerminalProcess::~TerminalProcess() {
    if (!exited_ && pid_ > 0) {
        // The child leads its own session, so its whole group goes.
        ::kill(-pid_, SIGTERM);
        // Finishing also drains the output, so a child blocked on a full terminal can still get to
        // its end.
        if (!finish(std::chrono::seconds(5))) {
            ::kill(-pid_, SIGKILL);
            int raw = 0;
            ::waitpid(pid_, &raw, 0);
        }
    }
    if (master_ >= 0) ::close(master_);
}

bool TerminalProcess::readSome(std::chrono::steady_clock::time_point deadline) {
    if (master_ < 0 || closed_) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{master_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    // True here means "try again", not that bytes came: callers loop, and the time left is worked
    // out anew on each call.
    if (polled < 0) return errno == EINTR;
    if (polled == 0) return false;
    return readAvailable();
}

bool TerminalProcess::readAvailable() {
    char chunk[8192];
    const ssize_t got = ::read(master_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    // EIO: every holder of the terminal's other end has closed it.
    if (got <= 0) {
        closed_ = true;
        return false;
    }
    output_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

bool TerminalProcess::waitFor(const std::string& text, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // The search starts from the last match rather than the newest chunk, so a text split over
        // two reads is still found. On a timeout the position stays where it was.
        if (auto at = output_.find(text, searchFrom_); at != std::string::npos) {
            searchFrom_ = at + text.size();
            return true;
        }
        if (!readSome(deadline)) return false;
    }
}

void TerminalProcess::type(const std::string& bytes) {
    if (master_ < 0 || closed_) return;
    // What the program echoes is read while typing, so a long paste does not leave both ends waiting on
    // full buffers.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (std::size_t sent = 0; sent < bytes.size() && !closed_;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{master_, POLLIN | POLLOUT, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        if ((ready.revents & POLLIN) != 0 && !readAvailable()) break;
        if ((ready.revents & POLLOUT) == 0) continue;
        // The write may take only part: if 4,000 of 5,000 bytes go, the next round starts at byte
        // 4,000.
        const ssize_t wrote = ::write(master_, bytes.data() + sent, bytes.size() - sent);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
        } else if (errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    ::fcntl(master_, F_SETFL, flags);
}

void TerminalProcess::signal(int number) {
    // After the exit has been collected the system may give the same id to another process, hence
    // the check.
    if (!exited_ && pid_ > 0) ::kill(pid_, number);
}

std::optional<termios> TerminalProcess::mode() const {
    termios mode{};
    if (master_ < 0 || ::tcgetattr(master_, &mode) != 0) return std::nullopt;
    return mode;
}

std::optional<int> TerminalProcess::finish(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (readSome(deadline)) {
    }
    // The terminal may close before the exit is reported: wait on the process's own descriptor.
    const int exitFd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (exitFd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ended{exitFd, POLLIN, 0};
        // A negative timeout would make poll wait forever, so a spent bound becomes 0, a plain
        // check. A process that has ended while a descendant still holds the terminal open
        // therefore still gives its status.
        const int ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        ::close(exitFd);
        if (ready <= 0) return std::nullopt;
    }
    int raw = 0;
    if (::waitpid(pid_, &raw, 0) != pid_) return std::nullopt;
    exited_ = true;
    return statusOf(raw);
}

}  // namespace e2e
