#pragma once

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

// What the run loop sleeps on: a wake-up descriptor other threads signal, and descriptors watched for the
// loop's own sources (the HTTP client's sockets). Only wake() may be called from another thread.
class Poller {
  public:
    using WatchId = std::uint64_t;
    using Callback = std::function<void(short revents)>;

    Poller();
    ~Poller();
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    // `events` as for poll(): POLLIN, POLLOUT.
    WatchId watch(int fd, short events, Callback callback);
    void rewatch(WatchId id, short events);
    void unwatch(WatchId id);
    bool hasWatches() const { return !watches_.empty(); }

    // Waits until a watched descriptor is ready, wake() is called or the timeout passes (none: no limit;
    // zero: only looks), and keeps which watches are ready.
    void wait(std::optional<std::chrono::nanoseconds> timeout);
    // Runs the callbacks of the watches the last wait found ready; how many ran. A callback may watch and
    // unwatch.
    std::size_t dispatch();
    void wake();

  private:
    struct Watch {
        int fd;
        short events;
        Callback callback;
    };

    int wakeFd_ = -1;
    std::map<WatchId, Watch> watches_;
    WatchId nextId_ = 1;
    std::vector<std::pair<WatchId, short>> ready_;
};

}  // namespace kit
