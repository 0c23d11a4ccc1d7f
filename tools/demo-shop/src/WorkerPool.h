#pragma once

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

// Threads that run queued jobs. When every worker is busy a new one starts, up to a cap, instead of
// queueing a job behind the running ones; workers beyond the core that stay idle for a while end.
class WorkerPool {
  public:
    WorkerPool(std::size_t core, std::size_t cap, std::chrono::milliseconds idleEnd);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job);
    // Runs what is queued, then ends and joins every worker.
    void shutdown();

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
