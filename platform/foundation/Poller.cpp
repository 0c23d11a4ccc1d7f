#include "foundation/Poller.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace kit {

Poller::Poller() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Without it nothing another thread posts would wake the loop: replies would stop arriving unseen.
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "the run loop's wake-up descriptor");
}

Poller::~Poller() {
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

Poller::WatchId Poller::watch(int fd, short events, Callback callback) {
    const WatchId id = nextId_++;
    watches_.emplace(id, Watch{fd, events, std::move(callback)});
    return id;
}

void Poller::rewatch(WatchId id, short events) {
    if (auto found = watches_.find(id); found != watches_.end()) found->second.events = events;
}

void Poller::unwatch(WatchId id) {
    watches_.erase(id);
}

void Poller::wake() {
    const std::uint64_t one = 1;
    // Nonblocking: a counter that is already signalled needs no second write.
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void Poller::wait(std::optional<std::chrono::nanoseconds> timeout) {
    const bool onlyLooks = timeout && timeout->count() <= 0;
    if (onlyLooks && watches_.empty()) return;
    std::vector<pollfd> fds;
    std::vector<WatchId> ids;
    fds.reserve(watches_.size() + 1);
    ids.reserve(watches_.size());
    // The wake-up descriptor only matters when the call may sleep.
    if (!onlyLooks) fds.push_back(pollfd{wakeFd_, POLLIN, 0});
    for (const auto& [id, watch] : watches_) {
        fds.push_back(pollfd{watch.fd, watch.events, 0});
        ids.push_back(id);
    }
    timespec limit{};
    if (timeout && !onlyLooks) {
        limit.tv_sec = static_cast<time_t>(timeout->count() / 1'000'000'000);
        limit.tv_nsec = static_cast<long>(timeout->count() % 1'000'000'000);
    }
    const int ready = ::ppoll(fds.data(), fds.size(), timeout ? &limit : nullptr, nullptr);
    if (ready <= 0) return;  // timed out, or a signal: the caller looks again
    const std::size_t first = onlyLooks ? 0 : 1;
    if (!onlyLooks && fds[0].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto drained = ::read(wakeFd_, &count, sizeof count);
    }
    for (std::size_t i = first; i < fds.size(); ++i) {
        if (fds[i].revents != 0) ready_.emplace_back(ids[i - first], fds[i].revents);
    }
}

std::size_t Poller::dispatch() {
    if (ready_.empty()) return 0;
    std::size_t ran = 0;
    // Taken first, so that a callback that waits in turn does not disturb this pass.
    const auto ready = std::exchange(ready_, {});
    for (const auto& [id, revents] : ready) {
        // Looked up again: an earlier callback may have dropped it.
        auto found = watches_.find(id);
        if (found == watches_.end()) continue;
        Callback callback = found->second.callback;
        callback(revents);
        ++ran;
    }
    return ran;
}

}  // namespace kit
