#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <type_traits>

#include "foundation/MallocArenas.h"

// Each side of a memory comparison runs in a process of its own, so one side's peak is not the other's.
namespace bench_child {

// The peak resident size of this process so far, in kB.
inline long peakResidentKB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `side` in a child process, in the program's own malloc configuration and with standard error (the
// reply log) silenced; what it returned, or none when the child failed.
template <class Result, class Side>
std::optional<Result> run(Side side) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int result[2];
    if (::pipe(result) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        kit::capMallocArenas();
        ::close(result[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        const Result outcome = side();
        [[maybe_unused]] auto written = ::write(result[1], &outcome, sizeof(outcome));
        ::_exit(0);
    }
    ::close(result[1]);
    Result outcome{};
    const bool read = ::read(result[0], &outcome, sizeof(outcome)) == sizeof(outcome);
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    return read ? std::optional<Result>(outcome) : std::nullopt;
}

}  // namespace bench_child
