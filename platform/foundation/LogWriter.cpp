/*
 * Hands log entries from the calling threads to one worker through a bounded queue, with a single
 * mutex guarding all changing state. write() queues, run() takes entries out in order and outputs
 * them unlocked, and flush() waits for both an empty queue and an idle worker.
 */
#include "foundation/LogWriter.h"

#include <utility>

#include "foundation/Console.h"

namespace kit {

LogWriter& LogWriter::shared() {
    // Destroyed at exit after writing what is queued; lines logged after that are lost.
    static LogWriter writer([](const std::vector<std::string>& lines) { Console::printLines(lines); });
    return writer;
}

LogWriter::LogWriter(Output output, std::size_t bound) : output_(std::move(output)), bound_(bound) {
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::string LogWriter::droppedLine(std::size_t entries) {
    return "Console: " + std::to_string(entries) + " log entries dropped, the log writer was behind";
}

void LogWriter::write(Lines lines) {
    {
        std::lock_guard lock(mutex_);
        // The count travels as an entry of its own, so it needs a free place too.
        const std::size_t needed = dropped_ > 0 ? 2 : 1;
        // With a bound of 64 and drops pending, 63 queued entries already refuse a new one: 63 + 2
        // is over 64.
        if (queue_.size() + needed > bound_) {
            ++dropped_;
            return;
        }
        if (dropped_ > 0) {
            queue_.push_back([line = droppedLine(dropped_)] { return std::vector<std::string>{line}; });
            dropped_ = 0;
        }
        queue_.push_back(std::move(lines));
    }
    wake_.notify_one();
}

void LogWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void LogWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Waking with an empty queue means stopping, so the thread ends only after the queue is
        // drained. Drops that no later entry reported are written here.
        if (queue_.empty()) {
            if (dropped_ > 0) output_({droppedLine(std::exchange(dropped_, 0))});
            return;
        }
        Lines lines = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking, so flush() does not mistake an empty queue for finished output.
        writing_ = true;
        lock.unlock();
        output_(lines());
        // Frees what the entry captured while the lock is not held.
        lines = nullptr;
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace kit
