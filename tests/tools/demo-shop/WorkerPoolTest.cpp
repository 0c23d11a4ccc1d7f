#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "WorkerPool.h"

namespace {

using demo_shop::WorkerPool;
using namespace std::chrono_literals;

// Jobs that each wait until `expected` of them have started, up to a bound; they tell whether all did.
class Rendezvous {
  public:
    explicit Rendezvous(int expected) : expected_(expected) {}

    void arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, 5s, [this] { return arrived_ >= expected_; });
    }
    bool allArrived() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [this] { return arrived_ >= expected_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    const int expected_;
};

// One idle worker takes one of two blocking jobs queued together; the other must get a worker of its own
// rather than wait behind it. Rounds repeat the race of the idle worker waking while the second is queued.
TEST(WorkerPoolTest, TwoBlockingJobsQueuedWithOneIdleWorker_BothStart) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        WorkerPool pool(1, 4, 10s);
        Rendezvous warmUp(1);
        pool.enqueue([&] { warmUp.arrive(); });
        ASSERT_TRUE(warmUp.allArrived());

        Rendezvous both(2);
        pool.enqueue([&] { both.arrive(); });
        pool.enqueue([&] { both.arrive(); });
        EXPECT_TRUE(both.allArrived()) << "the second job waited for the first to end";
    }
}

TEST(WorkerPoolTest, Shutdown_RunsWhatIsQueuedFirst) {
    int ran = 0;
    std::mutex mutex;
    {
        WorkerPool pool(1, 1, 10s);
        for (int i = 0; i < 10; ++i) {
            pool.enqueue([&] {
                std::lock_guard lock(mutex);
                ++ran;
            });
        }
        pool.shutdown();
    }
    EXPECT_EQ(ran, 10);
}

}  // namespace
