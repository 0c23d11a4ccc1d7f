#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace demo_shop {

// The server's connections, each run on a worker. A connection holds its worker while it waits for its
// client (a request head that is slow to end, a kept-alive connection between requests), so when every
// worker is busy a new one starts, up to a cap, instead of queueing the connection behind the waiting ones.
// Workers beyond the core that stay idle for a while end.
class WorkerPool : public httplib::TaskQueue {
  public:
    WorkerPool(std::size_t core, std::size_t cap, std::chrono::milliseconds idleEnd);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then ends and joins every worker.
    void shutdown() override;

  private:
    using Workers = std::list<std::thread>;

    void startWorker();
    void work(Workers::iterator self);

    const std::size_t core_;
    const std::size_t cap_;
    const std::chrono::milliseconds idleEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable workerEnded_;
    std::deque<std::function<void()>> jobs_;
    Workers workers_;
    std::vector<std::thread> ended_;  // ended by themselves, not joined yet
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace demo_shop
