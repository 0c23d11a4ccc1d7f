/*
 * Jobs pass through one queue under mutex_, which also guards the worker list and idle count.
 * Workers take jobs in order and run them unlocked. A thread cannot join itself, so an ending
 * worker leaves its handle in ended_ for a later enqueue or shutdown.
 */
#include "WorkerPool.h"

#include <algorithm>

namespace demo_shop {

WorkerPool::WorkerPool(std::size_t core, std::size_t cap, std::chrono::milliseconds idleEnd)
    : core_(core), cap_(std::max(cap, std::size_t(1))), idleEnd_(idleEnd) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

// Called with the lock held; the worker waits for it before it looks at anything.
void WorkerPool::startWorker() {
    // List iterators survive other insertions and erasures, so self stays valid until the worker
    // erases it.
    const auto self = workers_.emplace(workers_.end());
    *self = std::thread([this, self] { work(self); });
}

void WorkerPool::enqueue(std::function<void()> job) {
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // A worker that was woken but has not taken its job yet still counts as idle.
        if (idle_ < jobs_.size() && workers_.size() < cap_) startWorker();
        finished.swap(ended_);
    }
    wake_.notify_one();
    for (std::thread& worker : finished) worker.join();
}

void WorkerPool::work(Workers::iterator self) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        const bool woken = wake_.wait_for(lock, idleEnd_, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) {
            // With a core of 2, a third worker that times out ends, and the other two stay.
            if (stopping_ || (!woken && workers_.size() > core_)) break;
            continue;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // Destroys the captures before relocking; a destructor that calls enqueue would otherwise
        // deadlock.
        job = nullptr;
        lock.lock();
    }
    ended_.push_back(std::move(*self));
    workers_.erase(self);
    workerEnded_.notify_all();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> finished;
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        // Waiting releases mutex_, which workers need to drain jobs_ and end.
        workerEnded_.wait(lock, [this] { return workers_.empty(); });
        finished.swap(ended_);
    }
    for (std::thread& worker : finished) worker.join();
}

}  // namespace demo_shop
