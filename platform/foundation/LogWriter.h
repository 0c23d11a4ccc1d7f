#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kit {

// Writes log entries on a thread of its own, so that making and writing a long entry (a whole reply) never
// holds up the thread that logs it. An entry's lines are made on the writer's thread and handed to the
// output together, so entries never interleave.
//
// The queue is bounded and write() never blocks: an entry that finds it full is dropped and counted, and
// the count is written as a line of its own before the next entry that fits.
class LogWriter {
  public:
    using Lines = std::function<std::vector<std::string>()>;
    using Output = std::function<void(const std::vector<std::string>& lines)>;
    static constexpr std::size_t kDefaultBound = 64;

    // The console's writer: its output is Console::printLines.
    static LogWriter& shared();

    explicit LogWriter(Output output, std::size_t bound = kDefaultBound);
    // Writes what is still queued, then stops the thread.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Thread-safe.
    void write(Lines lines);
    // Blocks until everything queued before the call is written; never call it from the output.
    void flush();

    static std::string droppedLine(std::size_t entries);

  private:
    void run();

    const Output output_;
    const std::size_t bound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Lines> queue_;
    std::size_t dropped_ = 0;  // entries refused since the last count was queued
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kit
