/*
 * Posters add tasks under one mutex and a single worker thread takes them off the front, so two
 * tasks never overlap.
 */
#include "foundation/SerialQueue.h"

#include <utility>

namespace kit {

SerialQueue::SerialQueue(std::size_t bound) : bound_(bound) {
    thread_ = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SerialQueue::tryPost(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (bound_ != kUnbounded && tasks_.size() >= bound_) return false;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void SerialQueue::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Tested after the wait, so a stopping queue still drains before the thread ends.
        if (tasks_.empty()) return;  // stopping, and nothing is left to run
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        task();
        // Frees what the task captured while unlocked: a destructor there may post to this queue,
        // and running_ still holds back waitUntilIdle().
        task = nullptr;
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace kit
