/*
 * Drives kit::Poller over real pipes. A watch ties a descriptor to a callback, wait() finds out
 * what is ready, and dispatch() then runs the callbacks and returns how many ran, so a wait comes
 * before each dispatch. A wait of zero only looks, while one without a limit sleeps until
 * something ends it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/Poller.h"

namespace {

using namespace std::chrono_literals;

// Owns both descriptors, so it cannot be copied: a second owner would close them again.
class Pipe {
  public:
    Pipe() { EXPECT_EQ(::pipe2(fds_, O_CLOEXEC | O_NONBLOCK), 0); }
    ~Pipe() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void put() const { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }

  private:
    int fds_[2] = {-1, -1};
};

TEST(PollerTest, Dispatch_CallsOnlyReadyWatches_AndNotOneAnEarlierCallbackDropped) {
    kit::Poller poller;
    Pipe first;
    Pipe second;
    Pipe idle;
    std::vector<std::string> called;
    // Captured by reference, because the first callback needs an id that is assigned only after
    // that callback is registered.
    kit::Poller::WatchId secondId = 0;
    poller.watch(first.readEnd(), POLLIN, [&](short revents) {
        called.push_back((revents & POLLIN) ? "first" : "first without input");
        poller.unwatch(secondId);
    });
    secondId = poller.watch(second.readEnd(), POLLIN, [&](short) { called.push_back("second"); });
    poller.watch(idle.readEnd(), POLLIN, [&](short) { called.push_back("idle"); });

    poller.wait(0ns);
    EXPECT_EQ(poller.dispatch(), 0u);
    first.put();
    second.put();
    poller.wait(0ns);
    EXPECT_EQ(poller.dispatch(), 1u);
    EXPECT_EQ(called, std::vector<std::string>{"first"});
}

TEST(PollerTest, Rewatch_ChangesWhatTheDescriptorIsWatchedFor) {
    kit::Poller poller;
    Pipe pipe;
    short seen = 0;
    // An empty pipe can be written at once, but a mask of 0 does not ask about that, so nothing
    // runs until the mask changes.
    const auto id = poller.watch(pipe.writeEnd(), 0, [&](short revents) { seen = revents; });
    poller.wait(0ns);
    EXPECT_EQ(poller.dispatch(), 0u);
    poller.rewatch(id, POLLOUT);
    poller.wait(0ns);
    EXPECT_EQ(poller.dispatch(), 1u);
    EXPECT_TRUE(seen & POLLOUT);
    poller.unwatch(id);
    EXPECT_FALSE(poller.hasWatches());
}

// A wake-up that comes before the wait is kept, and ends a wait without a time limit.
TEST(PollerTest, Wake_EndsAWaitWithoutLimit) {
    kit::Poller poller;
    Pipe pipe;
    poller.watch(pipe.readEnd(), POLLIN, [](short) { ADD_FAILURE() << "the pipe was never written"; });
    poller.wake();
    poller.wait(std::nullopt);
    EXPECT_EQ(poller.dispatch(), 0u);
}

}  // namespace
