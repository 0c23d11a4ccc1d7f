#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kit {

// Runs tasks one after another on a thread of its own, in the order they were posted. With a bound, at most
// that many tasks wait: tryPost() refuses past it instead of blocking the poster or growing without end.
class SerialQueue {
  public:
    using Task = std::function<void()>;
    static constexpr std::size_t kUnbounded = 0;

    explicit SerialQueue(std::size_t bound = kUnbounded);
    // Runs what is still queued, then stops the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Thread-safe. False, with the task dropped, when the queue is full.
    bool tryPost(Task task);
    // Blocks until every task posted before the call has run; never call it from a task.
    void waitUntilIdle();
    bool isOwnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void run();

    const std::size_t bound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool running_ = false;  // a task is running
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kit
