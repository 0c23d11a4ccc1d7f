/*
 * Runs a child program with its standard streams on pipes, files or /dev/null, and bounds reads by
 * a deadline. Spawning hands the parent's pipe ends to a new object; reading lines and finishing
 * both pull output through one poll loop into buffers that keep everything read. A stream's
 * descriptor turns -1 once it has ended, which is how the loops know when to stop. The exit is
 * collected once and remembered, so later signals and stops leave a reaped process id alone.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace e2e {

namespace {

// Follows the shell's convention: a child ended by SIGKILL (9) gives 137, while a normal exit with
// 3 gives 3.
int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// Skips entries that are -1 and resets the rest, so it may be called on a pair that was never
// opened.
void closeBoth(int fds[2]) {
    for (int i = 0; i < 2; ++i) {
        if (fds[i] >= 0) ::close(fds[i]);
        fds[i] = -1;
    }
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& argv,
                                                  const std::string& errorFile, Input input) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // Close-on-exec, so no other child holds these pipes open.
    if (input == Input::pipe) {
        // A child that ended mid-conversation must fail the write, not end the test with SIGPIPE.
        ::signal(SIGPIPE, SIG_IGN);
        if (::pipe2(in, O_CLOEXEC) != 0) return nullptr;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        closeBoth(in);
        return nullptr;
    }
    if (errorFile.empty() && ::pipe2(err, O_CLOEXEC) != 0) {
        closeBoth(in);
        closeBoth(out);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input == Input::pipe) {
        // The duplicate made by dup2 does not carry close-on-exec, so the child keeps its standard
        // stream while the original pipe descriptors close at exec.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (errorFile.empty()) {
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // The pointers borrow from argv's strings, which outlive the spawn call. The list must end in
    // a null pointer, and its first entry is used as the program's path, without a PATH search.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The child starts with SIGPIPE's default action, as from a shell, whatever this process ignores: a
    // program that a closed pipe would end must show it here.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent must drop its copies of the child's ends: while it held a write end open, reading
    // would never reach end of file.
    if (err[1] >= 0) ::close(err[1]);
    if (in[0] >= 0) ::close(in[0]);
    if (failed != 0) {
        ::close(out[0]);
        if (err[0] >= 0) ::close(err[0]);
        if (in[1] >= 0) ::close(in[1]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, in[1], out[0], err[0]));
}

ChildProcess::ChildProcess(pid_t pid, int in, int out, int err)
    : pid_(pid),
      exitFd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))),
      in_(in),
      out_(out),
      err_(err) {}

ChildProcess::~ChildProcess() {
    stop();
    for (int fd : {in_, out_, err_, exitFd_}) {
        if (fd >= 0) ::close(fd);
    }
}

// The poll only waits; waitpid then reaps the child and yields the status. A deadline already past
// becomes a zero timeout, so an exit that has already happened is still noticed.
bool ChildProcess::awaitExit(std::chrono::steady_clock::time_point deadline) {
    while (!exited_) {
        if (exitFd_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ended{exitFd_, POLLIN, 0};
            const int ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
        }
        int raw = 0;
        if (::waitpid(pid_, &raw, 0) == pid_) {
            exited_ = true;
            status_ = statusOf(raw);
        } else if (errno != EINTR) {
            // With no child left to wait for, the loop ends here and the status stays -1.
            exited_ = true;
        }
    }
    return true;
}

// True means the caller may look again, not that text arrived: an interrupted poll or a stream's
// end also gives true. Callers therefore loop and test their own condition.
bool ChildProcess::readSome(std::chrono::steady_clock::time_point deadline) {
    pollfd fds[2];
    int count = 0;
    for (int fd : {out_, err_}) {
        if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
    }
    if (count == 0) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(fds, static_cast<nfds_t>(count), static_cast<int>(left.count()));
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return false;
    for (int i = 0; i < count; ++i) {
        if (fds[i].revents == 0) continue;
        char chunk[8192];
        const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // References to the members, so that closing at end of file or on a read error marks the
        // stream itself as ended.
        int& fd = fds[i].fd == out_ ? out_ : err_;
        std::string& text = fds[i].fd == out_ ? outText_ : errText_;
        if (got <= 0) {
            ::close(fd);
            fd = -1;
        } else {
            text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    return true;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // After "a\nb" the first call returns "a" and moves the start to 2; "b" waits for its line
        // break, and without one is seen only in the output that finishing returns.
        if (auto end = outText_.find('\n', lineStart_); end != std::string::npos) {
            std::string line = outText_.substr(lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            return line;
        }
        if (out_ < 0 || !readSome(deadline)) return std::nullopt;
    }
}

// A pipe may take only part of the text, so the loop continues from what was written.
bool ChildProcess::write(const std::string& text) {
    for (std::size_t done = 0; in_ >= 0 && done < text.size();) {
        const ssize_t wrote = ::write(in_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return in_ >= 0;
}

std::optional<ChildProcess::Finished> ChildProcess::finish(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Closing the input first lets a child that reads to end of file complete. The output returned
    // later includes lines already handed out.
    if (in_ >= 0) {
        ::close(in_);
        in_ = -1;
    }
    while (out_ >= 0 || err_ >= 0) {
        if (!readSome(deadline)) {
            stop();
            return std::nullopt;
        }
    }
    // Both streams ended, so the exit follows at once; without an exit descriptor waitpid blocks for it.
    if (!awaitExit(deadline)) {
        stop();
        return std::nullopt;
    }
    return Finished{status_, outText_, errText_};
}

void ChildProcess::signal(int number) {
    // Once reaped, the id may belong to another process, so nothing is sent.
    if (!exited_ && pid_ > 0) ::kill(pid_, number);
}

void ChildProcess::stop() {
    if (exited_ || pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    // Without an exit descriptor the wait could block without bound on a child that ignores
    // SIGTERM, so SIGKILL follows directly.
    if (exitFd_ >= 0 && awaitExit(std::chrono::steady_clock::now() + std::chrono::seconds(5))) return;
    ::kill(pid_, SIGKILL);
    awaitExit(std::chrono::steady_clock::now() + std::chrono::seconds(5));
}

int startListening(std::unique_ptr<ChildProcess>& child, const std::vector<std::string>& argv,
                   const std::string& errorFile) {
    child = ChildProcess::spawn(argv, errorFile);
    if (!child) return -1;
    auto line = child->readLine(std::chrono::seconds(30));
    const std::string prefix = "listening on 127.0.0.1:";
    if (!line || line->rfind(prefix, 0) != 0) return -1;
    return std::atoi(line->c_str() + prefix.size());
}

}  // namespace e2e
